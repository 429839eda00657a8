#pragma once

#include "features/study/domain/study_ref_selection.h"
#include "features/study/presentation/widgets/study_workspace_launch.h"
#include "models/bible_models.h"
#include "models/study_records.h"
#include "shared/widgets/height_for_width_widget.h"
#include "shared/widgets/press_bounce.h"
#include "utils/color.h"
#include "utils/task.h"

#include <QFont>
#include <QList>
#include <QMetaType>
#include <QWidget>

#include <functional>
#include <optional>

class ElidedTextLabel;
class QPlainTextEdit;
class QScrollArea;
class SwipeToDelete;
class WrapRow;

// The look of one of the card's pills: text, colours and outline, optionally a dot of the
// type's colour before the text; cut with an ellipsis at `maxWidth`.
struct ConnectedRefPillLook
{
    QString text;
    QFont font;
    Color ink;
    Color fill;
    Color outline;
    double outlineWidth = 1;
    std::optional<Color> dot;
    double dotSize = 8;
    QString icon;
    // Muted, at the end (the edit dialog's type picker: expand_more or expand_less).
    QString trailingIcon;
    double padX = 10;
    double padY = 5;
    // Default: fully rounded.
    std::optional<double> radius;
};

// A pill of the card (type, topic, more and less, the edit dialog's type grid); taps run
// its action when it has one.
class ConnectedRefPill : public PressableBase
{
    Q_OBJECT

public:
    ConnectedRefPill(ConnectedRefPillLook look, std::function<void()> onTap, QWidget *parent = nullptr);

    const ConnectedRefPillLook &look() const { return m_look; }
    void setLook(ConnectedRefPillLook look);
    QString text() const { return m_look.text; }
    // The text as shown at the current width.
    QString shownText() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double contentLeft() const;
    double contentRight() const;

    ConnectedRefPillLook m_look;
};

// The card's tick box: 22 px, 6 px corners; ticked, the primary colour with a check in the
// background colour; else clear with a border-coloured outline. Its whole area takes taps.
class RefSelectCheckbox : public PressableBase
{
    Q_OBJECT

public:
    RefSelectCheckbox(bool selected, std::function<void()> onTap, QWidget *parent = nullptr);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    QSize sizeHint() const override { return QSize(22, 22); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected;
};

// A 32 px icon button with a 20 px icon in the secondary colour, its label as tooltip.
class RefActionButton : public PressableBase
{
    Q_OBJECT

public:
    RefActionButton(const QString &icon, const QString &label, std::function<void()> onTap, QWidget *parent = nullptr);
    QString icon() const { return m_icon; }
    QString label() const { return toolTip(); }
    QSize sizeHint() const override { return QSize(32, 32); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
};

// The target's topics as chips: two and "+<hidden>" while collapsed, all and "Less" when
// expanded (only past two topics); a topic's chip opens its page.
class RefTopicChips : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    RefTopicChips(QList<Topic> topics, std::function<void(const QString &topicId)> onOpen, QWidget *parent = nullptr);

    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    QList<ConnectedRefPill *> chips() const;

    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();

    QList<Topic> m_topics;
    std::function<void(const QString &)> m_onOpen;
    bool m_expanded = false;
    WrapRow *m_row = nullptr;
};

// What the edit dialog answers: the note (none: no note) and the chosen type.
struct ConnectedReferenceEdit
{
    std::optional<QString> note;
    ReferenceType type = ReferenceType::parallel;
};
Q_DECLARE_METATYPE(ConnectedReferenceEdit)

// The edit dialog's body, 360 wide: "Add note" for a link without a note, else "Edit
// reference"; the type picker with its grid of all 23 types; the note field; "Remove note"
// (only with a note), "Cancel" and "Save".
class ConnectedReferenceEditDialog : public QWidget
{
    Q_OBJECT

public:
    explicit ConnectedReferenceEditDialog(const ReferenceLink &link, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    ReferenceType chosenType() const { return m_type; }
    bool gridOpen() const { return m_gridOpen; }
    void setGridOpen(bool open);
    void choose(ReferenceType type);
    QPlainTextEdit *field() const { return m_field; }
    QScrollArea *grid() const { return m_grid; }
    QList<ConnectedRefPill *> gridChips() const { return m_chips; }
    ConnectedRefPill *pickerButton() const { return m_picker; }

private:
    void rebuildPicker();
    void rebuildGrid();

    QString m_title;
    ReferenceType m_type;
    bool m_gridOpen = false;
    ConnectedRefPill *m_picker = nullptr;
    QScrollArea *m_grid = nullptr;
    WrapRow *m_gridRow = nullptr;
    QList<ConnectedRefPill *> m_chips;
    QPlainTextEdit *m_field = nullptr;
};

// "Remove the link to <label>? This only deletes the reference, not the passage or its notes."
QString connectedReferenceDeleteMessage(const QString &targetLabel);

// One connected reference as a card: the tick box, the link or verse-note icon, the far
// end's label and the type pill; the note, a few lines of the target's text and its topics;
// and the actions edit, delete (desktop shell only), analyze and open. A tap elsewhere on
// the card ticks it. Away from the desktop shell the card can be swiped from the end
// towards the start to delete the link (asking first), and a drag the other way still
// opens the drawer.
class ConnectedReferenceRow : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    ConnectedReferenceRow(ReferenceLink link, BiblePassage target, QString passageId, bool desktop, const StudyRefSelection &selection,
        StudyWorkspaceDeps deps = {}, QWidget *parent = nullptr);

    const ReferenceLink &link() const { return m_link; }
    const BiblePassage &target() const { return m_target; }
    QString targetLabel() const { return m_label; }
    QString iconName() const;
    // Reads the selection again (after a toggle).
    void refreshSelection();

    // The parts, for tests.
    PressableBase *card() const { return m_card; }
    RefSelectCheckbox *checkbox() const { return m_checkbox; }
    ConnectedRefPill *typePill() const { return m_typePill; }
    RefTopicChips *topicChips() const { return m_topics; }
    QList<RefActionButton *> actions() const { return m_actions; }
    RefActionButton *action(const QString &label) const;
    // Null on the desktop shell.
    SwipeToDelete *swipe() const { return m_swipe; }

    // The actions.
    Task<> editNote();
    Task<> deleteWithConfirm();
    Task<> analyze();
    void openConnected();

    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *cardBody();

    ReferenceLink m_link;
    BiblePassage m_target;
    QString m_passageId;
    bool m_desktop;
    const StudyRefSelection &m_selection;
    StudyWorkspaceDeps m_deps;
    QString m_label;
    QWidget *m_outer = nullptr;
    PressableBase *m_card = nullptr;
    RefSelectCheckbox *m_checkbox = nullptr;
    ConnectedRefPill *m_typePill = nullptr;
    RefTopicChips *m_topics = nullptr;
    QList<RefActionButton *> m_actions;
    SwipeToDelete *m_swipe = nullptr;
};
