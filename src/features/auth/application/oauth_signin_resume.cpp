/*
 * Deletes the two stored resume entries by key, without reading either first.
 */
#include "features/auth/application/oauth_signin_resume.h"

#include "services/preferences/preference_store.h"

namespace OAuthSignInResume {

void clear(PreferenceStore &prefs)
{
    prefs.remove(kRecordKey);
    prefs.remove(kFlowKey);
}

} // namespace OAuthSignInResume
