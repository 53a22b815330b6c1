#pragma once

// Ends the UI loop with `code` once the loop has handled what is queued before this request.
namespace platform {

void PostQuitMessage(int code);

}  // namespace platform
