#pragma once

#include "features/study/application/analysis/interpretive_weight.h"
#include "features/study/application/analysis/interpretive_weight_service.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The panel's content sub-tabs ("Voices" is a flag of the panel, not a section).
enum class InterpretiveSection { highlights, evidence, map };

// The analysis section of the interpretive tab and panel: nothing yet, generating with the
// streamed preview, failed, or done. It starts from the memory cache, else the result the
// host found saved in the note (seeded into memory), else the device's copy, else — with
// auto-generate — a new analysis. The view that shows it owns it: the section is gone when
// the object is, and nothing it awaited touches it afterwards.
class InterpretiveAnalysisSection : public QObject
{
    Q_OBJECT

public:
    static inline const QString kFallbackError = QStringLiteral("Couldn't generate the analysis — tap to retry.");

    struct Inputs
    {
        QString label; // the reference label, the caches' key
        QString passageText; // in the analysis translation
        QString translation; // the analysis translation
        bool autoGenerate = false;
        std::optional<InterpretiveWeight> stored;
        // False when the passage has no text in a translation the AI may be sent: a
        // generation then fails at once, without a request.
        bool analysable = true;
    };

    struct Deps
    {
        InterpretiveWeightDeps service;
        // Runs `fn` after the current frame while `owner` lives; default: the next turn of
        // the event loop.
        std::function<void(QObject *owner, std::function<void()> fn)> afterFrame;
        // The app-review moment of a finished analysis; default: none.
        std::function<void()> reviewMoment;
    };

    InterpretiveAnalysisSection(Inputs inputs, Deps deps = {}, QObject *parent = nullptr);
    ~InterpretiveAnalysisSection() override;

    // "<translation>:<key>": a host keeps one section per identity.
    static QString identity(const QString &translation, const QString &key);
    // What a failed generation shows: a state error's message trimmed + " Tap to retry.",
    // a signed-out error's message alone, else the fixed sentence.
    static QString errorText(std::exception_ptr error);

    const Inputs &inputs() const { return m_inputs; }
    const std::optional<InterpretiveWeight> &result() const { return m_result; }
    const std::optional<InterpretiveWeight> &partial() const { return m_partial; }
    bool isLoading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    // The last generation failed for want of a session: the view names where to sign in and
    // offers no retry until sessionStarted().
    bool needsSignIn() const { return m_needsSignIn; }
    // A session exists now: a failure for want of one is forgotten, so the section offers
    // its generation again.
    void sessionStarted();

    // Whether the view shows the section: previews and outcomes land only while shown.
    void setShown(bool shown) { m_shown = shown; }
    bool isShown() const { return m_shown; }
    // The loaded text replaces the stored one; the state goes on.
    void setPassageText(const QString &text, bool analysable = true)
    {
        m_inputs.passageText = text;
        m_inputs.analysable = analysable;
    }

    // Step one of the start order; run once, when the view first shows.
    void start();
    // Runs the analysis (also "Retry").
    void generate();
    // The host's callback first (the panel expands its host), then generate().
    void handleGenerateTap();
    // The host's generate-request counter: a new value asks for a generation after the
    // frame, unless a result exists or one is running.
    void setGenerateRequests(int counter);
    std::function<void()> onGenerateTap;

Q_SIGNALS:
    void changed();
    // A result is there (cached, stored, persisted or generated).
    void resultReady();

private:
    void afterFrame(std::function<void()> fn);
    void hydrate();

    Inputs m_inputs;
    Deps m_deps;
    std::optional<InterpretiveWeight> m_result;
    std::optional<InterpretiveWeight> m_partial;
    bool m_loading = false;
    std::optional<QString> m_error;
    bool m_needsSignIn = false;
    bool m_shown = true;
    bool m_started = false;
    int m_requests = 0;
    std::shared_ptr<bool> m_alive;
};
