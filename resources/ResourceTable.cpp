/*
 * Lists the linked-in blobs with a name and number each. Each blob's size is the distance between
 * its start and end symbols.
 */
#include "platform/Resources.h"

// Bounds of the blobs that LinkedBlobs.S includes.
extern "C" {
extern const unsigned char zelvane_theme_zip[], zelvane_theme_zip_end[];
extern const unsigned char zelvane_window_icon[], zelvane_window_icon_end[];
}

namespace platform {

const ResourceBlob kResourceBlobs[] = {
    {"THEME", 105, zelvane_theme_zip, static_cast<std::size_t>(zelvane_theme_zip_end - zelvane_theme_zip)},
    {"ICON", 101, zelvane_window_icon, static_cast<std::size_t>(zelvane_window_icon_end - zelvane_window_icon)},
};
// The count is derived from the array itself, so adding an entry needs no other change.
const std::size_t kResourceBlobCount = sizeof kResourceBlobs / sizeof kResourceBlobs[0];

}  // namespace platform
