/*
 * Carries error text as a QString beside the UTF-8 that std::exception holds, and turns a caught
 * exception into a message for logging.
 */
#include "utils/errors.h"

VellumarError::VellumarError(const QString &message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{ }

QString errorMessage(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const VellumarError *>(&error)) {
        return own->message();
    }
    return QString::fromUtf8(error.what());
}

QString errorMessage(std::exception_ptr error)
{
    // rethrow_exception needs a non-null pointer, so null answers an empty message first.
    if (!error) {
        return QString();
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return errorMessage(e);
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}
