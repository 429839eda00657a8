#pragma once

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class HymnLyricsView;
class HymnPreferencesStore;
class HymnProgressNotifier;
class HymnScoreMap;
class HymnScoreView;
class TickerProvider;

// What a hymn player shows of the hymn: the engraved score with its cursor when there is
// a page and a usable map, else the words, else a short notice that nothing has been
// rendered for it yet.
class HymnScorePlayerContent : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kNotYetText = QStringLiteral("Score and audio have not been rendered for this hymn yet.");

    enum class Kind { Score, Lyrics, NotYet };

    struct Inputs
    {
        std::optional<QString> svg;
        std::shared_ptr<const HymnScoreMap> map;
        std::optional<QString> lyrics;
        HymnProgressNotifier *progress = nullptr;
        int verse = 1;
        bool showLyrics = true;
    };

    struct Deps
    {
        // Left out, each is the app's own.
        HymnPreferencesStore *preferences = nullptr;
        TickerProvider *ticker = nullptr;
    };

    explicit HymnScorePlayerContent(Inputs inputs, QWidget *parent = nullptr);
    HymnScorePlayerContent(Inputs inputs, Deps deps, QWidget *parent = nullptr);
    ~HymnScorePlayerContent() override;

    // Which of the three the inputs call for.
    static Kind kindFor(const Inputs &inputs);

    Kind kind() const { return m_kind; }
    // A new page, map or words choose again; the verse and the lyrics switch pass through.
    void setInputs(Inputs inputs);
    HymnScoreView *scoreView() const { return m_score; }
    HymnLyricsView *lyricsView() const { return m_lyrics; }

private:
    void build();

    Inputs m_inputs;
    Deps m_deps;
    Kind m_kind = Kind::NotYet;
    QWidget *m_shown = nullptr;
    HymnScoreView *m_score = nullptr;
    HymnLyricsView *m_lyrics = nullptr;
};
