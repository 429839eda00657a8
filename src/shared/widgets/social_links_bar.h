#pragma once

#include "shared/state/social_links.h"
#include "shared/widgets/height_for_width_widget.h"
#include "shared/widgets/press_bounce.h"
#include "utils/color.h"

#include <QList>
#include <QWidget>

// The colours of the links bar on a dark background or on the palette's.
struct SocialLinksColors
{
    Color foreground;
    Color fill;
    Color border;

    static SocialLinksColors forBackground(bool onDark);
};

// A round button with a channel's logo; opens the channel's page outside the app.
class SocialIconButton : public PressableBase
{
    Q_OBJECT

public:
    SocialIconButton(SocialLink link, bool onDark, QWidget *parent = nullptr);

    const SocialLink &link() const { return m_link; }
    // Drawn `scale` times its 38 px.
    void setScale(double scale);
    QSize sizeHint() const override;

protected:
    void hoverChanged(bool hovered) override;
    void paintEvent(QPaintEvent *event) override;

private:
    SocialLink m_link;
    bool m_onDark;
    double m_scale = 1;
    bool m_hovered = false;
};

// The web site's domain, underlined after a globe; opens the site's home page.
class SocialWebsiteLink : public PressableBase
{
    Q_OBJECT

public:
    explicit SocialWebsiteLink(bool onDark, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    void setScale(double scale);
    // The width at scale 1.
    double naturalWidth() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    bool m_onDark;
    double m_scale = 1;
};

// The product's web site and its three channels. Compact: one row, scaled down as a whole
// to fit; otherwise the site link over the round buttons, which wrap.
class SocialLinksBar : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    SocialLinksBar(bool onDark, bool compact, QWidget *parent = nullptr);

    QList<SocialIconButton *> buttons() const { return m_buttons; }
    SocialWebsiteLink *websiteLink() const { return m_website; }
    // Off: the round buttons alone, for a page that names the site elsewhere (About). The
    // compact row always shows the site.
    void setWebsiteShown(bool shown);
    bool websiteShown() const { return m_showWebsite; }
    // The compact row's scale now (1 when it fits).
    double scale() const { return m_scale; }

    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;

protected:
    int hintWidth() const override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    double compactNaturalWidth() const;
    // Places the children for `width`; returns the height used.
    double place(double width, bool apply);

    bool m_onDark;
    bool m_compact;
    bool m_showWebsite = true;
    SocialWebsiteLink *m_website;
    QList<SocialIconButton *> m_buttons;
    double m_scale = 1;
    QRectF m_divider;
};
