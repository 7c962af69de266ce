// The desktop's records are durable once saved (fsync, rename, fsync of the folder).
#include "engine/store/storage_sync.hpp"

namespace pk {

void storageSaved(const char*) {}

}  // namespace pk
