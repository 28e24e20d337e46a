#pragma once
// RowStatus (SNMPv2-TC) values that the table dialogs write.

#include <cstdint>

enum RowStatus : int32_t {
    RowStatusActive = 1,         // activate a row created with 5, or after changes
    RowStatusNotInService = 2,   // take a row out of service before it is changed
    RowStatusCreateAndGo = 4,    // create a row with all its columns in one SET
    RowStatusCreateAndWait = 5,  // create a row and fill it before activating it
    RowStatusDestroy = 6,        // delete a row
};
