#pragma once

#include "features/study/application/cross_reference_lists.h"
#include "shared/widgets/height_for_width_widget.h"
#include "shared/widgets/press_bounce.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AnimationController;
class AppRouter;
class BibleStudyStore;
class BibleTextSource;
class CrossReferenceService;
class QVBoxLayout;
class TickerProvider;
class TransformEffect;
class TranslationStore;

// What the cross-reference views read; left out, the app's own (the router: the one that
// shows the view).
struct CrossReferenceViewDeps
{
    BibleStudyStore *store = nullptr;
    CrossReferenceService *service = nullptr;
    BibleTextSource *text = nullptr;
    TranslationStore *translations = nullptr;
    AppRouter *router = nullptr;
    TickerProvider *ticker = nullptr;
};

// One cross reference as a card: its label in the primary colour (with a rising trend and
// the votes when it has any), up to three lines of its text, and the "Connect" badge. The
// whole card is the tap target; pressed, it shrinks to 97 % over 90 ms.
class CrossReferenceRow : public HeightForWidthOf<PressableBase>
{
    Q_OBJECT

public:
    CrossReferenceRow(const ResolvedXref &xref, std::function<void()> onTap, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    const ResolvedXref &xref() const { return m_xref; }
    bool isPressed() const { return m_pressed; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void tapDown() override;
    void tapReleased() override;

private:
    void setPressed(bool pressed);

    ResolvedXref m_xref;
    bool m_pressed = false;
    QWidget *m_content;
    AnimationController *m_scale;
    TransformEffect *m_effect;
};

// The public cross references of one verse that the user has not linked yet, each with its
// text and a "Connect" badge that opens the add-reference screen with the verse (or the
// study passage, or the range) as source. Shows nothing while every one is linked, and
// follows the study store, so a reference disappears as soon as it is linked.
class CrossReferenceList : public QWidget
{
    Q_OBJECT

public:
    CrossReferenceList(CrossReferenceListArgs args, CrossReferenceViewDeps deps = {}, QWidget *parent = nullptr);

    // A new verse loads again and folds the list; other changes keep what was loaded.
    void setArgs(CrossReferenceListArgs args);
    const CrossReferenceListArgs &args() const { return m_args; }

    bool isLoading() const { return m_loading; }
    // The rows shown, in order.
    QList<CrossReferenceRow *> rows() const;
    // "CROSS-REFERENCES · 9"; empty while nothing is shown.
    QString headerText() const;
    // "Show all 9" or "Show less"; none when there are 6 or fewer.
    std::optional<QString> toggleText() const;
    void toggleShowAll();
    bool showsAll() const { return m_showAll; }
    QString creditText() const;
    // The references not linked to the source passage, as shown now.
    QList<ResolvedXref> unlinked() const;
    // What a tap on a row opens.
    void open(const CrossReference &xref);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend Task<> crossReferenceListRunLoad(QPointer<CrossReferenceList> list, int generation, CrossReferenceListArgs args,
        QString translation, CrossReferenceService *service, BibleTextSource *text);

    void load();
    void loaded(int generation, std::optional<CrossReferenceListLoad> result);
    void rebuild();
    QStringList linkedKeys() const;
    BibleStudyStore *store() const;

    CrossReferenceListArgs m_args;
    CrossReferenceViewDeps m_deps;
    QVBoxLayout *m_column;
    int m_generation = 0;
    bool m_loading = true;
    bool m_showAll = false;
    bool m_desktop = false;
    std::optional<QString> m_bookId;
    QList<ResolvedXref> m_loaded;
    QString m_header;
    std::optional<QString> m_toggle;
    QList<CrossReferenceRow *> m_rows;
};
