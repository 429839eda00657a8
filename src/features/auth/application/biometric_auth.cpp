/*
 * Answers both local-authentication questions through one shared client that declines everything,
 * with exceptions logged and turned into false.
 */
#include "features/auth/application/biometric_auth.h"

#include "utils/log.h"

#include <exception>

// The platform side: no local authentication service is reachable from the app here.
class BiometricAuth::Client
{
public:
    bool supported() const { return false; }
    bool authenticate(const QString &) const { return false; }
};

BiometricAuth::Client &BiometricAuth::client()
{
    // Built on the first call and kept until the program exits, so the returned reference stays
    // valid between calls.
    static Client instance;
    return instance;
}

Task<bool> BiometricAuth::isAvailable()
{
    try {
        co_return client().supported();
    } catch (const std::exception &e) {
        debugPrint(QStringLiteral("[BiometricAuth] availability failed: %1").arg(QString::fromUtf8(e.what())));
    }
    // Reached only after an exception was logged.
    co_return false;
}

Task<bool> BiometricAuth::authenticate(QString reason)
{
    try {
        co_return client().authenticate(reason);
    } catch (const std::exception &e) {
        debugPrint(QStringLiteral("[BiometricAuth] authentication failed: %1").arg(QString::fromUtf8(e.what())));
    }
    co_return false;
}
