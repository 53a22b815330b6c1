#pragma once

namespace forms {

// The kit's thread identifier of the UI thread: the windows post their refresh to it, and the
// application registers its UI thread under it.
constexpr int kUiThreadId = 0;

}  // namespace forms
