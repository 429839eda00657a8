#pragma once

#include "services/confessions/confession_library_service.h"
#include "shared/widgets/press_bounce.h"
#include "utils/async.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class AppRouter;
class TickerProvider;
class VerseTabHeader;

struct VerseCreedsTabInputs
{
    QString bookId;
    int chapter = 0;
    int verse = 0;
    // The sheet's lookup of the documents citing the verse; the tab only waits for it.
    SharedFuture<QList<ConfessionDocumentMatch>> matches;
    bool expanded = false;
    std::function<void()> onToggleExpanded;
    // Where a section opens; default the router holding the tab.
    AppRouter *router = nullptr;
    TickerProvider *ticker = nullptr;
};

// A section of a document that cites the verse: its label and, when its proofs name the
// verse, those citations below it. A tap opens the section in the confession reader.
class ConfessionSectionChip : public PressableBase
{
    Q_OBJECT

public:
    ConfessionSectionChip(QString label, QString citations, std::function<void()> onTap, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QString citations() const { return m_citations; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    QString m_citations;
};

// The verse sheet's creeds tab: its header above the confessions and catechisms whose
// sections cite the verse as a proof text, one block per document with a chip per section.
class VerseCreedsTab : public QWidget
{
    Q_OBJECT

public:
    enum class State { loading, failed, empty, matches };

    explicit VerseCreedsTab(VerseCreedsTabInputs inputs, QWidget *parent = nullptr);

    State state() const { return m_state; }
    VerseTabHeader *header() const { return m_header; }
    // The header's expand control follows the sheet.
    void setExpanded(bool expanded);
    // The document lines, in order (matches only).
    QStringList documentLines() const;
    QList<ConfessionSectionChip *> chips() const;
    // The state's muted line; empty with matches or while loading.
    QString message() const { return m_message; }

private:
    static Task<> await(QPointer<VerseCreedsTab> self, SharedFuture<QList<ConfessionDocumentMatch>> matches);
    void showMatches(const QList<ConfessionDocumentMatch> &matches);
    void showMessage(State state, const QString &text);
    void setBody(QWidget *body);

    VerseCreedsTabInputs m_inputs;
    VerseTabHeader *m_header = nullptr;
    QWidget *m_bodyHost = nullptr;
    QWidget *m_body = nullptr;
    State m_state = State::loading;
    QString m_message;
};
