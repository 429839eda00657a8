#include "features/hymns/presentation/hymn_assistant_question.h"

#include "features/ai_chat/domain/screen_chat_context.h"
#include "features/ai_chat/presentation/widgets/ai_chat_hosts.h"
#include "services/audio/hymn_track.h"
#include "utils/async.h"

#include <QStringList>

void askAssistantAboutHymn(QWidget *context, const HymnTrack &track)
{
    QStringList lines{QStringLiteral("Hymn: ") + track.title};
    if (track.author && !track.author->isEmpty()) {
        lines << *track.author;
    }
    if (track.instrument) {
        lines << QStringLiteral("Recording: ") + *track.instrument;
    }
    ScreenChatContext chat;
    chat.label = track.title;
    chat.description = QStringLiteral("Hymn");
    chat.summary = lines.join(QLatin1Char('\n'));
    chat.hint = QStringLiteral("Ask about this hymn…");
    fireAndForget(showAiChatSheet(context, chat,
                      QStringLiteral("Tell me about the hymn \"%1\": its history, its words and the Scripture behind them.").arg(track.title)),
        QStringLiteral("AiChatSheet"));
}
