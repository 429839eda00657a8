#pragma once

#include <QCoroTask>
#include <QString>

// The device's local authentication (fingerprint, face, the session's PIN), as the
// journal's lock and account deletion ask it. One client is made on first use. On this
// desktop the app reaches no local authentication service, so both answer false; any
// failure answers false too.
class BiometricAuth
{
public:
    static QCoro::Task<bool> isAvailable();
    static QCoro::Task<bool> authenticate(QString reason);

private:
    class Client;
    static Client &client();
};
