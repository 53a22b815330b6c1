/*
 * A linear scan of the linked blob table: the first blob matching both id and type wins, and no
 * match gives an empty view.
 */
#include "platform/Resources.h"

namespace platform {

std::string_view FindResource(std::string_view type, int id) {
  for (std::size_t i = 0; i < kResourceBlobCount; ++i) {
    const ResourceBlob& blob = kResourceBlobs[i];
    if (blob.id == id && type == blob.type) return {reinterpret_cast<const char*>(blob.data), blob.size};
  }
  return {};
}

}  // namespace platform
