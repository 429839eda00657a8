#pragma once

#include "features/onboarding/domain/reader_demo_content.h"
#include "features/onboarding/presentation/widgets/reference_map_demo.h"
#include "shared/widgets/painted_text_widget.h"
#include "shared/widgets/press_bounce.h"
#include "utils/async.h"

#include <QWidget>

#include <memory>

class AnimatedHeightBox;
class HymnScoreMap;
class KeyedCrossFade;
class LexiconDonut;
class TickerProvider;

// A tab of the verse grid: its label centred on one line, on the background colour with a
// primary border when selected; a tap anywhere in its cell selects it.
class _TabButton : public PressableBase
{
    Q_OBJECT

public:
    _TabButton(const QString &label, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(0, sizeHint().height()); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    bool m_selected;
};

// A source's 40 px icon circle, or its portrait cropped to the circle once it arrives.
class _Avatar : public QWidget
{
    Q_OBJECT

public:
    _Avatar(QString icon, std::optional<QString> imageUrl, QWidget *parent = nullptr);

    bool showsPicture() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    std::optional<QString> m_imageUrl;
};

// One source of the verse: the avatar and the name, "Source: " and the work when there is
// one, then the embedded view or else the body.
class TapDemoSourceCard : public QWidget
{
    Q_OBJECT

public:
    TapDemoSourceCard(const QString &icon, const DemoSourceRecord &record, QWidget *embedded = nullptr, QWidget *parent = nullptr);

    const DemoSourceRecord &record() const { return m_record; }
    // Empty without a work.
    QString sourceLine() const;
    QWidget *embedded() const { return m_embedded; }

private:
    DemoSourceRecord m_record;
    QWidget *m_embedded;
};

// A sense's name and share over its bar.
class _SenseBar : public QWidget
{
    Q_OBJECT

public:
    _SenseBar(const QString &name, int percent, Color colour, QWidget *parent = nullptr);

    int percent() const { return m_percent; }
    QSize sizeHint() const override { return QSize(300, 30); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    int m_percent;
    Color m_colour;
};

// The Analyze tab: the dominant reading, the three senses and the footnote.
class TapDemoWeightsBody : public QWidget
{
    Q_OBJECT

public:
    explicit TapDemoWeightsBody(QWidget *parent = nullptr);
};

// A topic of the verse in its demo colour; on a palette with a theme gradient its fill is
// dark so that it reads over the gradient.
class _DemoTopicChip : public DemoTopicChip
{
    Q_OBJECT

public:
    explicit _DemoTopicChip(const QString &key, QWidget *parent = nullptr);

    Color fill() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The Topics tab: the four topics of the verse and the footnote.
class TapDemoTopicsBody : public QWidget
{
    Q_OBJECT

public:
    explicit TapDemoTopicsBody(QWidget *parent = nullptr);
};

// The sample hymn's score, playable on piano or organ; "Could not load the sample score."
// when the score or its map cannot be read. 320 px high. Loads each time it is made.
class DemoHymnPreview : public QWidget
{
    Q_OBJECT

public:
    struct _DemoScore
    {
        QString svg;
        std::shared_ptr<const HymnScoreMap> map;
    };

    explicit DemoHymnPreview(QWidget *parent = nullptr);
    ~DemoHymnPreview() override;

    // Reads the score's picture, then its map; fails when either is missing or the map
    // does not parse.
    static Task<_DemoScore> _load();
    static QString _message();

    bool isLoading() const;
    bool failed() const;
    // Null until loaded, and on failure.
    QWidget *player() const { return m_player; }

Q_SIGNALS:
    void settled();

private:
    void showScore();

    SharedFuture<_DemoScore> _score;
    QWidget *m_player = nullptr;
    QWidget *m_error = nullptr;
};

// The nine sources of John 3:16 in a three-by-three grid over the chosen tab's cards,
// cross-faded and resized as the tab changes. Starts on Commentaries.
class TapDemoVerseTabs : public QWidget
{
    Q_OBJECT

public:
    explicit TapDemoVerseTabs(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    int selected() const { return m_selected; }
    void select(int index);
    const QList<_TabButton *> &tabs() const { return m_buttons; }
    KeyedCrossFade *fade() const { return m_fade; }
    AnimatedHeightBox *heightBox() const { return m_height; }
    // The cards shown now.
    QList<TapDemoSourceCard *> cards() const;

private:
    QWidget *_tabGrid();
    QWidget *_tabCell(int index);
    QList<TapDemoSourceCard *> _sourceCards(const DemoFeature &feature);
    QWidget *embedFor(DemoEmbed embed);

    TickerProvider *m_ticker;
    QList<DemoFeature> m_features;
    int m_selected = 0;
    QList<_TabButton *> m_buttons;
    KeyedCrossFade *m_fade;
    AnimatedHeightBox *m_height;
};

// The lexicon entry of a tapped word: the header, the gloss, the renderings donut and the
// top renderings.
class TapDemoLexiconPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TapDemoLexiconPanel(const DemoLexEntry &entry, QWidget *parent = nullptr);

    const DemoLexEntry &entry() const { return m_entry; }
    QString headerLine() const;
    LexiconDonut *donut() const { return m_donut; }

private:
    QWidget *_Header();
    QWidget *_Donut();

    DemoLexEntry m_entry;
    LexiconDonut *m_donut = nullptr;
};

// One rendering: its dot, its text, its bar against the entry's largest count and the count.
class _RenderingRow : public QWidget
{
    Q_OBJECT

public:
    _RenderingRow(const DemoRendering &rendering, int largest, QWidget *parent = nullptr);

    double fraction() const;
    QSize sizeHint() const override { return QSize(300, 22); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DemoRendering m_rendering;
    int m_largest;
};
