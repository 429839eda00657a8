#pragma once

#include <QString>

// The screen flow that started a provider sign-in. The loopback sign-in completes within
// its call, so nothing stores or reads it.
enum class OAuthResumeFlow { signIn, signUp };

// What became of an account that a provider sign-in created by accident: deleted again,
// or (when that failed) signed out.
enum class OAuthAccountRejection { removed, cleanupFailed };

// The value's name, as the sign-in route's `notice` takes it ("removed", "cleanupFailed").
QString oauthAccountRejectionName(OAuthAccountRejection rejection);
