#pragma once

#include <QString>

class PreferenceStore;

// The device-wide record of a provider sign-in to resume after the app restarted. The
// loopback sign-in finishes within its call, so nothing writes it any more; a record
// left from an earlier version is removed whenever an e-mail flow starts.
namespace OAuthSignInResume {

inline const QString kRecordKey = QStringLiteral("oauth_signin_resume_v1");
inline const QString kFlowKey = QStringLiteral("oauth_signin_resume_flow_v1");

// Removes both keys; nothing else.
void clear(PreferenceStore &prefs);

} // namespace OAuthSignInResume
