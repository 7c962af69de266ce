// The platform's step after a record file was saved: nothing on the desktop, where the save's
// fsync and rename already made it durable; in the browser the in-memory file system is
// written through to the page's persistent storage (the page coalesces the writes and
// reports a full quota on the console).
#pragma once

namespace pk {

// Called after every successful save, with the folder that holds the records.
void storageSaved(const char* folder);

}  // namespace pk
