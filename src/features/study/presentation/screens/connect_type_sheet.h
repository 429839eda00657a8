#pragma once

#include "features/study/application/cross_reference_resolver.h"
#include "models/study_records.h"
#include "utils/color.h"
#include "utils/task.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class BibleTextSource;
class QLabel;
class ReferenceTypeSuggestionService;
class TickerProvider;

struct ConnectTypeSheetDeps
{
    // Defaults: the app's.
    ReferenceTypeSuggestionService *suggestions = nullptr;
    BibleTextSource *text = nullptr;
    TickerProvider *ticker = nullptr;
};

// What the connect sheet's type sheet is given about the card.
struct ConnectTypeRequest
{
    ReferenceType current = ReferenceType::related;
    QString sourceLabel;
    QString sourceText;
    QString translationId = QStringLiteral("kjv");
    ResolvedXref card;
};

// A type's colour on the connect sheets: its table colour ("#7F8C8D" without one), the
// muted text colour when that does not read.
Color connectTypeColor(ReferenceType type);

// The connection type sheet: "Connection type", the pair of passages, the AI card that
// asks for the best type and offers it, and the 23 types; a tap on a type, or on an
// offered suggestion, closes it with that type.
class ConnectTypeSheet : public QWidget
{
    Q_OBJECT

public:
    enum class Tone { idle, suggestion, unrelated, error };

    ConnectTypeSheet(ConnectTypeRequest request, ConnectTypeSheetDeps deps = {}, QWidget *parent = nullptr);

    bool loading() const { return m_loading; }
    std::optional<ReferenceType> suggested() const { return m_suggested; }
    std::optional<QString> message() const { return m_message; }
    Tone tone() const { return m_tone; }
    // "Reading both passages…", "Suggest the best type with AI", ...
    QString headline() const;
    // What a tap on the AI card does now.
    void tapAiCard();
    void pick(ReferenceType type);
    QWidget *aiCard() const { return m_aiCard; }

private:
    friend Task<> connectTypeSuggest(QPointer<ConnectTypeSheet> sheet);

    void refresh();

    ConnectTypeRequest m_request;
    ConnectTypeSheetDeps m_deps;
    bool m_loading = false;
    std::optional<ReferenceType> m_suggested;
    std::optional<QString> m_message;
    Tone m_tone = Tone::idle;
    QWidget *m_aiCard = nullptr;
    QWidget *m_list = nullptr;
};

// Shows the sheet (70 % of the window high, on the surface colour) and completes with the
// type chosen, or nothing when it was dismissed.
Task<std::optional<ReferenceType>> openConnectTypePicker(QWidget *context, ConnectTypeRequest request, ConnectTypeSheetDeps deps = {});
