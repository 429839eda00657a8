#pragma once

#include "features/share_card/application/share_card_content.h"
#include "features/share_card/application/share_card_style.h"
#include "features/share_card/presentation/share_card_preview.h"
#include "utils/task.h"

#include <QByteArray>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AnimationController;
class PreferenceStore;
class QLabel;
class QStackedWidget;
class ShareCardActions;
class ShareCardControlRow;
class ShareCardIconButton;
class ShareCardPreviewFrame;
class ShareCardStyleCarousel;
class ShareCardSwitchRow;
class ShareCardTextPreview;
class ShareSheet;
class TransformEffect;

// What the composer reaches: the preference store, where shares go and how the card is
// captured. Left out, each is the app's own.
struct ShareCardComposerDeps
{
    PreferenceStore *prefs = nullptr;
    ShareSheet *shareSheet = nullptr;
    std::function<Task<std::optional<QByteArray>>(ShareCardCaptureKey)> capture;
};

// The designer: the live card in its frame, the style carousel and the rows of the
// style's option, colours and fonts.
class ShareCardDesigner : public QWidget
{
    Q_OBJECT

public:
    ShareCardDesigner(const ShareCardContent &content, const ShareCardConfig &config, ShareCardCaptureKey key,
        std::optional<QString> notice, QWidget *parent = nullptr);
    void setConfig(const ShareCardConfig &config);

    ShareCard *card() const { return m_card; }
    ShareCardPreviewFrame *frame() const { return m_frame; }
    ShareCardStyleCarousel *carousel() const { return m_carousel; }
    ShareCardControlRow *variantRow() const { return m_variantRow; }
    ShareCardControlRow *colorRow() const { return m_colorRow; }
    ShareCardControlRow *fontRow() const { return m_fontRow; }

Q_SIGNALS:
    void configChanged(const ShareCardConfig &config);

private:
    ShareCardConfig m_config;
    ShareCard *m_card;
    ShareCardPreviewFrame *m_frame;
    ShareCardStyleCarousel *m_carousel;
    ShareCardControlRow *m_variantRow;
    QWidget *m_variantGap;
    ShareCardControlRow *m_colorRow;
    ShareCardControlRow *m_fontRow;
};

// The full-screen page that turns a card's content into a picture or words to send.
class ShareCardComposer : public QWidget
{
    Q_OBJECT

public:
    ShareCardComposer(ShareCardContent content, std::optional<QString> notice, ShareCardComposerDeps deps = {}, QWidget *parent = nullptr);
    ~ShareCardComposer() override;

    // The entry point of the reader's verse and range shares and the word actions: pushes
    // the composer as a full-screen dialog page on `view`'s root navigator; completes
    // when the page closes (at once when `view` has no navigator).
    static Task<> open(
        QWidget *view, ShareCardContent content, std::optional<QString> notice = std::nullopt, ShareCardComposerDeps deps = {});

    const ShareCardContent &content() const { return m_content; }
    const ShareCardConfig &config() const { return m_config; }
    bool includeImage() const { return m_includeImage; }
    bool includeLink() const { return m_includeLink; }
    bool busy() const { return m_busy; }
    // On its navigator and not closed (or, without one, shown).
    bool isOpen() const;
    ShareCardCaptureKey captureKey() const { return m_captureKey; }

    // The actions, as the page's controls run them.
    Task<> share();
    Task<> shareText();
    Task<> shareImage();
    Task<std::optional<QByteArray>> capture();
    void copyText();
    Task<> saveImage();

    // The state's setters: each refreshes the page and saves without waiting.
    void update(const ShareCardConfig &config);
    void setIncludeImage(bool value);
    void setIncludeLink(bool value);

    ShareCardDesigner *designer() const { return m_designer; }
    ShareCardTextPreview *textPreview() const { return m_textPreview; }
    QWidget *mainArea() const;
    ShareCardSwitchRow *imageToggle() const { return m_imageToggle; }
    ShareCardSwitchRow *linkToggle() const { return m_linkToggle; }
    ShareCardActions *actions() const { return m_actions; }
    ShareCardIconButton *closeButton() const { return m_close; }
    ShareCardIconButton *shareTextButton() const { return m_shareTextButton; }

private:
    Task<> loadConfig();
    Task<> loadIncludeImage();
    Task<> loadIncludeLink();
    // The card's image for an action; none, and nothing more to do, when the page closed
    // meanwhile or the capture failed (which the page says).
    Task<std::optional<QByteArray>> capturedImage();
    void setBusy(bool busy);
    void refresh();
    void toast(const QString &message);
    void closePage();
    ShareSheet &sheet() const;

    ShareCardContent m_content;
    std::optional<QString> m_notice;
    ShareCardComposerDeps m_deps;
    ShareCardCaptureKey m_captureKey;
    ShareCardConfig m_config;
    bool m_busy = false;
    bool m_includeImage = true;
    bool m_includeLink = true;

    ShareCardIconButton *m_close;
    ShareCardIconButton *m_shareTextButton;
    QStackedWidget *m_main;
    ShareCardDesigner *m_designer;
    ShareCardTextPreview *m_textPreview;
    TransformEffect *m_mainFade;
    std::unique_ptr<AnimationController> m_fade;
    ShareCardSwitchRow *m_imageToggle;
    ShareCardSwitchRow *m_linkToggle;
    ShareCardActions *m_actions;
};
