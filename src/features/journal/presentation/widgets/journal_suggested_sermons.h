#pragma once

#include "features/journal/application/suggested_sermons.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/sermon_thumbnail_fetch.h"
#include "utils/color.h"
#include "utils/task.h"

#include <QImage>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <cstdint>
#include <functional>

class ElidedTextLabel;
class QAbstractButton;
class QPainter;
class QVBoxLayout;

using SermonPick = std::function<void(SuggestedSermon)>;

// What the sermon views draw with; each left out is the app's.
struct JournalSermonViewDeps
{
    SermonThumbnailFetch fetch = {};
    // The channel traditions; default: the shipped table.
    const QHash<QString, QString> *channels = nullptr;
    // The block's seed; default: drawn at random when the block is made.
    std::optional<std::uint32_t> seed = std::nullopt;

    SermonThumbnailFetch fetchOrApp() const { return fetch ? fetch : appSermonThumbnailFetch(); }
    const QHash<QString, QString> &channelsOrShipped() const { return channels ? *channels : sermonChannelTraditions(); }
};

// The colour of a sermon kind's badge: sermon, lecture, debate, Q&A and interview have
// their own; every other kind the grey of #B9C0CC.
Color sermonKindColor(const QString &kind);

// A video's still, filling its box: the thumbnail of a link the site's id reader accepts
// (never an address taken from the stored link), or the play-circle placeholder while it
// loads, when it fails or without an id.
class _Still : public QWidget
{
    Q_OBJECT

public:
    enum class Look {
        // On a dark translucent layer with a cream icon: the rail's card.
        card,
        // On the background colour, rounded: the pick row.
        row,
    };

    _Still(const QString &link, Look look, SermonThumbnailFetch fetch, QWidget *parent = nullptr);

    // A kind badge in the top right corner, over the picture.
    void setBadge(QString text, Color color);
    bool showsThumbnail() const { return !m_image.isNull(); }
    // The address asked for, none when the link has no video id.
    std::optional<QString> thumbnailAddress() const { return m_address; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend class SermonStillLoad;
    void paintBadge(QPainter &painter) const;

    Look m_look;
    std::optional<QString> m_address;
    QImage m_image;
    QString m_badge;
    Color m_badgeColor;
};

// One sermon in a rail, 160 wide: the still with the kind's badge, the title in two
// lines, and the speaker (or the source) on one; a tap picks it.
class JournalSermonTraditionCard : public PressableBase
{
    Q_OBJECT

public:
    static constexpr int kWidth = 160;
    static constexpr int kStillHeight = 90;

    JournalSermonTraditionCard(
        SuggestedSermon sermon, Color tradition, std::function<void()> onTap, JournalSermonViewDeps deps = {}, QWidget *parent = nullptr);

    const SuggestedSermon &sermon() const { return m_sermon; }
    _Still *still() const { return m_still; }
    QString badgeText() const;
    Color badgeColor() const;
    QString footerText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void hoverChanged(bool hovered) override;
    void tapDown() override;
    void tapReleased() override;

private:
    SuggestedSermon m_sermon;
    Color m_tradition;
    _Still *m_still;
    ElidedTextLabel *m_title;
    ElidedTextLabel *m_footer;
    bool m_hovered = false;
    bool m_pressed = false;
};

// One sermon as a full-width row on the stained-glass card look: the still, the title in
// two lines over the byline, and a sparkle; a tap anywhere picks it.
class SermonPickRow : public PressableBase
{
    Q_OBJECT

public:
    SermonPickRow(SuggestedSermon sermon, std::function<void()> onTap, JournalSermonViewDeps deps = {}, QWidget *parent = nullptr);

    const SuggestedSermon &sermon() const { return m_sermon; }
    // Shown only when not empty.
    QString bylineText() const { return m_sermon.byline(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SuggestedSermon m_sermon;
};

// One tradition's rail: the header (dot, name in capitals, count, "Tradition", "See All")
// over a horizontal row of its lead cards, 12 apart.
class _SermonRail : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRailHeight = 164;

    _SermonRail(QString tradition, Color color, QList<SuggestedSermon> lead, qsizetype count, SermonPick pick, std::function<void()> seeAll,
        JournalSermonViewDeps deps = {}, QWidget *parent = nullptr);

    const QString &tradition() const { return m_tradition; }
    qsizetype count() const { return m_count; }
    QList<JournalSermonTraditionCard *> cards() const { return m_cards; }
    QAbstractButton *seeAllButton() const { return m_seeAll; }

private:
    QString m_tradition;
    qsizetype m_count;
    QList<JournalSermonTraditionCard *> m_cards;
    QAbstractButton *m_seeAll;
};

// The rails of the visible sermons, one per tradition in the journal's order, each with a
// varied lead seeded by `seed` and the tradition, and a "See All" sheet of the whole group.
class JournalSermonTraditionRows : public QWidget
{
    Q_OBJECT

public:
    JournalSermonTraditionRows(
        QList<SuggestedSermon> sermons, SermonPick pick, std::uint32_t seed, JournalSermonViewDeps deps = {}, QWidget *parent = nullptr);

    QList<_SermonRail *> rails() const { return m_rails; }

private:
    QList<_SermonRail *> m_rails;
};

// The suggested-sermons block of the journal: the title, "We summarize it into cited notes
// — no link to paste." and the rails. It loads once; until then, and whenever no sermon is
// visible, it is hidden and takes no room.
class JournalSuggestedSermons : public QWidget
{
    Q_OBJECT

public:
    JournalSuggestedSermons(SermonPick pick, QString title, QSet<QString> excludedIds,
        SuggestedSermonsLoader loader = SuggestedSermonsLoader(), JournalSermonViewDeps deps = {}, QWidget *parent = nullptr);

    // The journal's own video ids changed: the visible list is worked out again, the lead
    // sermons kept.
    void setExcludedIds(QSet<QString> excludedIds);

    QList<SuggestedSermon> _visible() const;
    std::uint32_t seed() const { return m_seed; }
    bool loaded() const { return m_loaded; }
    JournalSermonTraditionRows *rows() const { return m_rows; }

private:
    friend class JournalSuggestedSermonsLoad;
    void rebuild();

    SermonPick m_pick;
    QString m_title;
    QSet<QString> m_excluded;
    SuggestedSermonsLoader m_loader;
    JournalSermonViewDeps m_deps;
    QList<SuggestedSermon> m_sermons;
    std::uint32_t m_seed;
    bool m_loaded = false;
    QVBoxLayout *m_column;
    JournalSermonTraditionRows *m_rows = nullptr;
};

// The modal sheet of every sermon of a tradition (at most three quarters of the window,
// scrolling): a tap closes the sheet first, then picks.
Task<> showSermonTraditionSheet(
    QWidget *context, SermonPick pick, QList<SuggestedSermon> sermons, QString tradition, JournalSermonViewDeps deps = {});
