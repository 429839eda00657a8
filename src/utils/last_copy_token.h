#pragma once

#include <memory>
#include <utility>

// Held through a shared pointer by every copy of one side of a shared state (the writing
// side of a future, either side of a stream): when the last copy goes, the state hears of
// it through `lastCopyGone`. A future left unset by its last writer is abandoned, a stream
// dropped by its last listener is cancelled.
template<typename State, void (State::*lastCopyGone)()>
class LastCopyToken
{
public:
    explicit LastCopyToken(std::shared_ptr<State> state)
        : m_state(std::move(state))
    { }
    LastCopyToken(const LastCopyToken &) = delete;
    LastCopyToken &operator=(const LastCopyToken &) = delete;
    ~LastCopyToken() { (m_state.get()->*lastCopyGone)(); }

    State &state() const { return *m_state; }
    const std::shared_ptr<State> &shared() const { return m_state; }

private:
    std::shared_ptr<State> m_state;
};
