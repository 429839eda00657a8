#pragma once

#include <QList>
#include <QString>

#include <optional>

// A place of the reader: a verse of a chapter in a translation.
struct ReaderPlace
{
    QString translationId;
    QString bookId;
    int chapter = 1;
    int verse = 1;

    bool operator==(const ReaderPlace &) const = default;
};

// The places the reader has jumped between, kept as a browser keeps its pages: a jump
// puts the place left on the back list and empties the forward one; going back puts the
// place the reader stands on on the forward list, going forward on the back list. The
// back list keeps the latest kLimit places.
class ReaderJumpHistory
{
public:
    static constexpr int kLimit = 50;

    // The reader jumped away from `from`.
    void jumped(const ReaderPlace &from);
    // The place to go back to from `current`, moving `current` onto the forward list;
    // none when there is nothing back.
    std::optional<ReaderPlace> back(const ReaderPlace &current);
    std::optional<ReaderPlace> forward(const ReaderPlace &current);

    bool canGoBack() const { return !m_back.isEmpty(); }
    bool canGoForward() const { return !m_forward.isEmpty(); }
    const QList<ReaderPlace> &backPlaces() const { return m_back; }
    const QList<ReaderPlace> &forwardPlaces() const { return m_forward; }

private:
    static void push(QList<ReaderPlace> &list, const ReaderPlace &place);

    QList<ReaderPlace> m_back;
    QList<ReaderPlace> m_forward;
};
