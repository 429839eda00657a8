/*
 * Turns an exception that ended an assistant turn into a sentence for the conversation. The error
 * first becomes text, with a prefix for time-limit and transport errors; that text is lower-cased
 * and searched for the words of each group in table order, and a text that matches nothing gets a
 * general sentence. The retry check works the other way round, recognising two of these sentences
 * by their wording.
 */
#include "features/ai_chat/application/ai_chat_error_notice.h"

#include "services/network/network_errors.h"
#include "utils/errors.h"

#include <QStringList>

namespace {

struct AiChatNoticeGroup
{
    // Lower-case fragments, found anywhere in the error text; since that text is lower-cased
    // first, a capital letter here would never match.
    QStringList words;
    QString sentence;
};

// In the order they are checked; the first group with a word in the text wins.
const QList<AiChatNoticeGroup> &aiChatNoticeGroups()
{
    // Order decides when a text fits two groups: "504 gateway timeout" holds both "timeout" and
    // "504" and gets the time-out sentence, because that group comes earlier.
    static const QList<AiChatNoticeGroup> groups = {
        {{QStringLiteral("connection closed"), QStringLiteral("connection reset"), QStringLiteral("connection refused"),
             QStringLiteral("socketexception"), QStringLiteral("failed host lookup"), QStringLiteral("network is unreachable"),
             QStringLiteral("software caused connection abort")},
            QStringLiteral("The connection dropped before the answer came through. Check your connection and try again.")},
        {{QStringLiteral("timeout"), QStringLiteral("timed out"), QStringLiteral("deadline exceeded")},
            QStringLiteral("That took longer than expected and timed out. Try again — a shorter question usually comes back faster.")},
        {{QStringLiteral("500"), QStringLiteral("502"), QStringLiteral("503"), QStringLiteral("504"),
             QStringLiteral("internal server error"), QStringLiteral("bad gateway"), QStringLiteral("service unavailable")},
            QStringLiteral("The study assistant is having trouble right now. Give it a moment and try again.")},
        {{QStringLiteral("429"), QStringLiteral("too many requests"), QStringLiteral("rate limit")},
            QStringLiteral("That was a lot of questions at once. Wait a moment, then retry.")},
        {{QStringLiteral("sign in to use")}, AiChatErrorNotice::kNeedsAccount},
        {{QStringLiteral("401"), QStringLiteral("403"), QStringLiteral("unauthorized"), QStringLiteral("not authenticated"),
             QStringLiteral("jwt expired"), QStringLiteral("invalid token")},
            AiChatErrorNotice::kSessionExpired},
    };
    return groups;
}

QString aiChatErrorText(const std::exception &error)
{
    // The prefixes do the sorting for typed errors: a TimeoutError saying "no answer" becomes
    // "TimeoutException: no answer", which contains "timeout" once lower-cased. Changing a prefix
    // means changing the table's words too.
    if (dynamic_cast<const TimeoutError *>(&error)) {
        return QStringLiteral("TimeoutException: ") + errorMessage(error);
    }
    if (dynamic_cast<const NetworkError *>(&error)) {
        return QStringLiteral("SocketException: ") + errorMessage(error);
    }
    return errorMessage(error);
}

} // namespace

AiChatErrorNotice aiChatErrorNotice(const std::exception &error)
{
    const QString text = aiChatErrorText(error).toLower();
    for (const AiChatNoticeGroup &group : aiChatNoticeGroups()) {
        for (const QString &word : group.words) {
            if (text.contains(word)) {
                return AiChatErrorNotice{group.sentence};
            }
        }
    }
    return AiChatErrorNotice{QStringLiteral("The assistant couldn't finish that answer.")};
}

AiChatErrorNotice aiChatErrorNotice(std::exception_ptr error)
{
    // Rethrowing is the way to reach the object behind the pointer, so the pointer must not be
    // null.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &caught) {
        return aiChatErrorNotice(caught);
    } catch (...) {
        // "unknown error" contains none of the table's words, so a thrown value that is not a
        // std::exception gets the general sentence.
        return aiChatErrorNotice(std::runtime_error("unknown error"));
    }
}

bool aiChatErrorCanRetry(const QString &message)
{
    // Only the text is compared, so after a change to either constant, messages stored with the
    // earlier wording would offer a retry.
    const QString trimmed = message.trimmed();
    return trimmed != AiChatErrorNotice::kNeedsAccount && trimmed != AiChatErrorNotice::kSessionExpired;
}
