#pragma once

#include "features/atlas/application/atlas_data.h"
#include "features/atlas/application/atlas_selection.h"
#include "features/atlas/domain/atlas_panel_state.h"
#include "shared/widgets/press_bounce.h"

#include <QWidget>

#include <functional>
#include <optional>

class AnimationController;
class AtlasIsbeSection;
class ElidedTextLabel;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class TickerProvider;

// One muted centred line where the panel has nothing else to show: "Opening the map…"
// while loading, else the message.
class AtlasQuiet : public QWidget
{
    Q_OBJECT

public:
    AtlasQuiet(std::optional<QString> message, bool loading, QWidget *parent = nullptr);

    QString text() const;

private:
    QLabel *m_label;
};

// The tab switch: one equal-width segment per tab, the chosen one raised; its fill and
// outline move over 160 ms.
class AtlasSegments : public QWidget
{
    Q_OBJECT

public:
    AtlasSegments(QList<AtlasTabEntry> items, AtlasTab selected, std::function<void(AtlasTab)> onChanged, TickerProvider *ticker = nullptr,
        QWidget *parent = nullptr);

    void setSelected(AtlasTab selected);
    AtlasTab selected() const { return m_selected; }
    const QList<AtlasTabEntry> &items() const { return m_items; }
    // The segment's box, for taps in tests.
    QRectF segmentRect(qsizetype index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(120, sizeHint().height()); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QList<AtlasTabEntry> m_items;
    AtlasTab m_selected;
    AtlasTab m_previous;
    std::function<void(AtlasTab)> m_onChanged;
    AnimationController *m_move;
};

// "Show all 23 places" / "Show the ten most named".
class AtlasShowAll : public PressableBase
{
    Q_OBJECT

public:
    AtlasShowAll(bool showAll, qsizetype count, const QString &noun, std::function<void()> onTap, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

// A row's number in a 22-pixel circle: filled in the place or people colour when the
// entity is pinned, a clear muted ring when it is not on the map.
class AtlasBadge : public QWidget
{
    Q_OBJECT

public:
    AtlasBadge(QString text, bool people, bool pinned, QWidget *parent = nullptr);

    bool pinned() const { return m_pinned; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    bool m_people;
    bool m_pinned;
};

// The row card both list rows share: one tap target, raised while selected (160 ms).
class AtlasRowCard : public PressableBase
{
    Q_OBJECT

public:
    AtlasRowCard(std::function<void()> onTap, TickerProvider *ticker, QWidget *parent = nullptr);

    void setRaised(bool raised);
    bool raised() const { return m_raised; }

protected:
    // Without the fade: a row made raised starts so.
    void setRaisedNow(bool raised);
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_raised = false;
    AnimationController *m_fill;
};

// A place or people: badge, name, meta line and summary (two lines until unfolded), and
// the encyclopedia article under it while unfolded.
class AtlasEntityRow : public AtlasRowCard
{
    Q_OBJECT

public:
    AtlasEntityRow(int number, AtlasMention mention, bool selected, bool expanded, std::function<void()> onTap,
        TickerProvider *ticker = nullptr, QWidget *parent = nullptr);

    void setState(bool selected, bool expanded);

    const AtlasMention &mention() const { return m_mention; }
    bool expanded() const { return m_expanded; }
    QString metaText() const;
    AtlasBadge *badge() const { return m_badge; }
    AtlasIsbeSection *article() const { return m_article; }
    ElidedTextLabel *summary() const { return m_summary; }

private:
    void placeSummaryAndArticle();

    AtlasMention m_mention;
    bool m_expanded = false;
    AtlasBadge *m_badge;
    QLabel *m_meta;
    QHBoxLayout *m_line;
    QVBoxLayout *m_column;
    QVBoxLayout *m_outer;
    QWidget *m_chevron = nullptr;
    QWidget *m_summaryBox = nullptr;
    ElidedTextLabel *m_summary = nullptr;
    QWidget *m_articleBox = nullptr;
    AtlasIsbeSection *m_article = nullptr;
};

// A journey: route icon, title, its passages and note, and its stops (two lines unless it
// is the traced one).
class AtlasJourneyRow : public AtlasRowCard
{
    Q_OBJECT

public:
    AtlasJourneyRow(
        AtlasJourney journey, bool active, std::function<void()> onTap, TickerProvider *ticker = nullptr, QWidget *parent = nullptr);

    void setActive(bool active);
    const AtlasJourney &journey() const { return m_journey; }
    bool active() const { return raised(); }
    QString metaText() const;
    QString routeText() const;

private:
    void placeRoute();

    AtlasJourney m_journey;
    QVBoxLayout *m_column;
    QWidget *m_icon = nullptr;
    QHBoxLayout *m_line;
    ElidedTextLabel *m_route = nullptr;
};
