#pragma once

#include "features/devotional/application/devotional_catechism_rules.h"
#include "features/devotional/presentation/widgets/devotional_scripture_support.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class DevotionalTranslationIdProvider;
class QLabel;
class QVBoxLayout;

// Where the catechism step reads. Left empty, the app's confession library and the
// devotional translation of the app's provider, watched.
struct DevotionalCatechismViewDeps
{
    DevotionalConfessionLoader load = {};
    DevotionalScriptureSupportDeps support = {};
    // A fixed translation; when unset, the provider's, followed as it changes.
    std::function<QString()> translationId = {};
    DevotionalTranslationIdProvider *translation = nullptr;
};

// The catechism step of the session: the section its link names as a question and answer
// ("Q. " / "A. ") or as a heading and text, with the Scripture it cites below.
// "Catechism unavailable." when the link, the document or the section fails.
class DevotionalCatechismView : public QWidget
{
    Q_OBJECT

public:
    explicit DevotionalCatechismView(QString route, QWidget *parent = nullptr);
    DevotionalCatechismView(QString route, DevotionalCatechismViewDeps deps, QWidget *parent = nullptr);

    QString route() const { return m_route; }
    bool isLoading() const { return m_loading; }
    // What shows once loaded; none while loading or when unavailable.
    const std::optional<DevotionalCatechismPage> &page() const { return m_page; }
    // Null while loading and when the section is unavailable.
    QLabel *kickerLabel() const { return m_kicker; }
    QLabel *headingLabel() const { return m_heading; }
    QLabel *bodyLabel() const { return m_body; }
    QLabel *messageLabel() const { return m_message; }
    // Null without proof texts.
    DevotionalScriptureSupport *scriptureSupport() const { return m_support; }

private:
    void showLoaded(const std::optional<DevotionalCatechismSection> &loaded);
    void showSupport();
    QString translationId() const;
    void clear();

    QString m_route;
    DevotionalCatechismViewDeps m_deps;
    QVBoxLayout *m_outer;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_column = nullptr;
    bool m_loading = true;
    std::optional<DevotionalCatechismPage> m_page;
    QLabel *m_kicker = nullptr;
    QLabel *m_heading = nullptr;
    QLabel *m_body = nullptr;
    QLabel *m_message = nullptr;
    DevotionalScriptureSupport *m_support = nullptr;

    friend Task<> devotionalCatechismLoad(QPointer<DevotionalCatechismView> view, QString route, DevotionalConfessionLoader load);
};
