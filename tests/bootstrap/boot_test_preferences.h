#pragma once

#include "services/preferences/preference_store.h"

// The one preference store of this test program, installed as the app's: the provider
// container keeps the store it was first made with, whichever test makes it first.
inline MemoryPreferenceStore &bootTestPreferences()
{
    static MemoryPreferenceStore store;
    PreferenceStore::setInstance(&store);
    return store;
}
