#pragma once

// A recorder for the journal's record sheet and recording flow: it answers the permission
// it was told, writes a few bytes where it was asked to record, and can be made to fail
// at its start or stop.

#include "features/journal/application/journal_audio_service.h"
#include "utils/errors.h"

#include <QFile>

struct FakeJournalRecorderState
{
    bool permission = true;
    bool failStart = false;
    bool failStop = false;
    bool recording = false;
    int starts = 0;
    int stops = 0;
    int cancels = 0;
    QString path;
    QByteArray bytes = QByteArrayLiteral("ID3 fake recording");
};

class FakeJournalRecorder final : public JournalRecorder
{
public:
    explicit FakeJournalRecorder(FakeJournalRecorderState &state)
        : m_state(state)
    { }

    Task<bool> hasPermission() override { co_return m_state.permission; }

    Task<> start(JournalRecordingSettings, QString path) override
    {
        ++m_state.starts;
        if (m_state.failStart) {
            throw StateError(QStringLiteral("no microphone"));
        }
        m_state.path = path;
        m_state.recording = true;
        co_return;
    }

    Task<std::optional<QString>> stop() override
    {
        ++m_state.stops;
        m_state.recording = false;
        if (m_state.failStop) {
            throw StateError(QStringLiteral("the recorder went away"));
        }
        QFile file(m_state.path);
        if (!file.open(QIODevice::WriteOnly)) {
            co_return std::nullopt;
        }
        file.write(m_state.bytes);
        co_return m_state.path;
    }

    Task<> cancel() override
    {
        ++m_state.cancels;
        m_state.recording = false;
        co_return;
    }

    Task<bool> isRecording() override { co_return m_state.recording; }

private:
    FakeJournalRecorderState &m_state;
};
