#pragma once

// The programs' exit statuses, one list for the check, the store reservation and the
// tests; scripts rely on these numbers, so they never change.

namespace sysproof {

enum ExitStatus : int {
    exitChecked = 0,
    exitNoValidLine = 1,       // the file held no valid line; the answer is still printed
    exitClaimFailed = 1,       // --analyze --claim: the claim fails; the answer is printed
    exitWrongUse = 2,          // a file that cannot be opened, or wrong arguments
    exitStoreUnavailable = 3,  // the store could not be reserved; nothing else has run
    exitOutputLost = 4,        // the answer could not be written (disk full, ...)
    exitWheelRefused = 5,  // --fill, --trim, --build: the wheel found missed its check, not written
    // --fill, --trim, --build: no wheel holding the guarantee in --seconds, or the file not
    // read to its end in them
    exitNoWheelInTime = 6,
};

}  // namespace sysproof
