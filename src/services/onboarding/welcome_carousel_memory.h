#pragma once

// Where the welcome carousel was, kept while the app runs so that a rebuilt carousel
// (a resized window, a theme change) opens where the user left it. Not stored.
class WelcomeCarouselMemory
{
public:
    // The last page the carousel showed.
    int page() const { return m_page; }
    void setPage(int page) { m_page = page; }

    // The scroll offset of the appearance slide's theme grid.
    double themePickerOffset() const { return m_themePickerOffset; }
    void setThemePickerOffset(double offset) { m_themePickerOffset = offset; }

    // The theme grid's teaser has run, or the user dragged the grid first.
    bool themeTeaserPlayed() const { return m_themeTeaserPlayed; }
    void setThemeTeaserPlayed(bool played) { m_themeTeaserPlayed = played; }

    // Back to the first page, the grid's top and an unplayed teaser: the next carousel,
    // after the intro is reset, starts afresh.
    void reset();

private:
    int m_page = 0;
    double m_themePickerOffset = 0;
    bool m_themeTeaserPlayed = false;
};
