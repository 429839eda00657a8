#pragma once

// The phase of a bulk install (a library category's install-all walk, the starter kit,
// the onboarding samples, the narration of every letter collection).
enum class BulkInstallState { idle, downloading, done, failed };

// The library categories an install-all walk covers, in this order.
enum class LibraryCategory { letters, hymns, confessions, commentaries };
