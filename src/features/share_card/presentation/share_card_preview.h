#pragma once

#include "features/share_card/application/share_card_content.h"
#include "features/share_card/application/share_card_style.h"

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <optional>

class QPainter;

// Draws the whole card in logical units of the 360 × 360 square at the painter's origin:
// the swatch background, then the style. The preview and the exported picture both come
// from here, so they cannot differ.
void paintShareCard(QPainter &painter, const ShareCardContent &content, const ShareCardConfig &config);

// The card at 3 × (1080 × 1080 pixels).
QImage renderShareCardImage(const ShareCardContent &content, const ShareCardConfig &config, double devicePixelRatio = 3.0);
// The same encoded as PNG; empty when encoding fails.
QByteArray renderShareCardPng(const ShareCardContent &content, const ShareCardConfig &config);

// Identifies one composer's card for the capture.
using ShareCardCaptureKey = quint64;
ShareCardCaptureKey newShareCardCaptureKey();

// The card as a view: the capturable layer, scaled to its own size. Registered under its
// capture key while it lives.
class ShareCard : public QWidget
{
    Q_OBJECT

public:
    ShareCard(ShareCardContent content, ShareCardConfig config, ShareCardCaptureKey key, QWidget *parent = nullptr);
    ~ShareCard() override;

    const ShareCardContent &content() const { return m_content; }
    const ShareCardConfig &config() const { return m_config; }
    void setConfig(const ShareCardConfig &config);
    ShareCardCaptureKey captureKey() const { return m_key; }
    // The preview frame's rounding; the capture never draws it.
    void setCornerRadius(double radius);

    static ShareCard *forKey(ShareCardCaptureKey key);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ShareCardContent m_content;
    ShareCardConfig m_config;
    ShareCardCaptureKey m_key;
    double m_cornerRadius = 0;
};

// Centres the card in its box, scaled uniformly to fit (up or down), rounds its corners
// by 14 and casts a soft shadow beneath it.
class ShareCardPreviewFrame : public QWidget
{
    Q_OBJECT

public:
    explicit ShareCardPreviewFrame(ShareCard *card, QWidget *parent = nullptr);
    ShareCard *card() const { return m_card; }
    // The card's box within the frame.
    QRectF cardRect() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ShareCard *m_card;
};
