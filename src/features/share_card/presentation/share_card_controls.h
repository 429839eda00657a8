#pragma once

#include "features/share_card/application/share_card_content.h"
#include "features/share_card/application/share_card_style.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AnimationController;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class TransformEffect;

// The composer's controls. Every control reports a whole new design made from the
// current one; the composer owns the design.

// A round or flat icon button.
class ShareCardIconButton : public QAbstractButton
{
    Q_OBJECT

public:
    ShareCardIconButton(QString icon, double side, double iconSize, bool outlined, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    double m_side;
    double m_iconSize;
    bool m_outlined;
};

// Previous arrow, "STYLE n / 6" over the style's name, next arrow; wraps both ways.
class ShareCardStyleCarousel : public QWidget
{
    Q_OBJECT

public:
    explicit ShareCardStyleCarousel(QWidget *parent = nullptr);
    void setConfig(const ShareCardConfig &config);
    // -1 previous, +1 next.
    void step(int delta);
    QString positionText() const;
    QString labelText() const;
    ShareCardIconButton *previousButton() const { return m_previous; }
    ShareCardIconButton *nextButton() const { return m_next; }

Q_SIGNALS:
    void configChanged(const ShareCardConfig &config);

private:
    ShareCardConfig m_config;
    ShareCardIconButton *m_previous;
    ShareCardIconButton *m_next;
    QLabel *m_position;
    QLabel *m_label;
    TransformEffect *m_labelFade;
    std::unique_ptr<AnimationController> m_fade;
};

// One 40 × 40 tile of a control row; checked while selected.
class ShareCardTile : public QAbstractButton
{
    Q_OBJECT

public:
    using Painter = std::function<void(QPainter &painter, const QRectF &box, int index, bool selected)>;

    ShareCardTile(int index, Painter painter, QWidget *parent = nullptr);
    ~ShareCardTile() override;
    QSize sizeHint() const override { return {40, 40}; }
    void setSelected(bool selected);
    void setPainter(Painter painter);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_index;
    Painter m_painter;
    std::unique_ptr<AnimationController> m_border;
};

// A titled strip of tiles with the current choice's name at the right.
class ShareCardControlRow : public QWidget
{
    Q_OBJECT

public:
    explicit ShareCardControlRow(QString title, QWidget *parent = nullptr);
    void setTiles(int count, int selected, const QString &value, ShareCardTile::Painter painter, const QStringList &labels);
    void setTitle(const QString &title);
    QString titleText() const;
    QString valueText() const;
    int selectedIndex() const { return m_selected; }
    int tileCount() const { return int(m_tiles.size()); }
    ShareCardTile *tile(int index) const { return m_tiles.value(index); }

Q_SIGNALS:
    void selected(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_title;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_titleLabel;
    QLabel *m_value;
    QHBoxLayout *m_strip;
    QList<ShareCardTile *> m_tiles;
    int m_selected = 0;
};

// A painted on/off switch in the primary colour.
class ShareCardSwitch : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ShareCardSwitch(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {44, 26}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Icon, caption over detail, and a switch; a click anywhere flips it.
class ShareCardSwitchRow : public QWidget
{
    Q_OBJECT

public:
    ShareCardSwitchRow(QString icon, QString caption, QString accessibleLabel, QWidget *parent = nullptr);
    void setState(bool value, const QString &detail);
    bool value() const;
    QString detailText() const;
    ShareCardSwitch *switchButton() const { return m_switch; }

Q_SIGNALS:
    void toggled(bool value);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    QLabel *m_detail;
    ShareCardSwitch *m_switch;
};

// A pill-shaped button of the action row; filled shows a ring instead of its label
// while busy.
class ShareCardPillButton : public QAbstractButton
{
    Q_OBJECT

public:
    ShareCardPillButton(QString label, bool filled, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_filled;
    bool m_busy = false;
};

// "COPY TEXT" and "SHARE"; both off while a capture runs.
class ShareCardActions : public QWidget
{
    Q_OBJECT

public:
    explicit ShareCardActions(QWidget *parent = nullptr);
    void setBusy(bool busy);
    ShareCardPillButton *copyButton() const { return m_copy; }
    ShareCardPillButton *shareButton() const { return m_share; }

Q_SIGNALS:
    void copyRequested();
    void shareRequested();

private:
    ShareCardPillButton *m_copy;
    ShareCardPillButton *m_share;
};

// The words exactly as they will be sent, in a message bubble.
class ShareCardTextPreview : public QWidget
{
    Q_OBJECT

public:
    ShareCardTextPreview(const ShareCardContent &content, std::optional<QString> notice, QWidget *parent = nullptr);
    void setIncludeLink(bool includeLink);
    QString previewText() const;
    bool showsLink() const;

private:
    ShareCardContent m_content;
    QLabel *m_text;
    QLabel *m_link;
};
