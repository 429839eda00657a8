#pragma once

// A plain HTTP client for the emulator's own tests: requests over real loopback sockets,
// answered by an in-process emulator on the same event loop.

#include "backend_emulator.h"

#include "utils/json.h"

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QPair>
#include <QString>

#include <gtest/gtest.h>

#include <chrono>

struct EmuReply
{
    int status = 0; // 0: no response (dropped, refused, timed out)
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    bool timedOut = false;

    QByteArray header(const QByteArray &name) const;
    Json json() const;
};

using EmuHeaders = QList<QPair<QByteArray, QByteArray>>;

// Sends one request and waits up to `limit` for the reply.
EmuReply emuSend(const QString &url, const QByteArray &method, const QByteArray &body = {}, const EmuHeaders &headers = {},
    std::chrono::milliseconds limit = std::chrono::seconds(5));

// Writes raw bytes to the port and collects everything that arrives until the peer
// closes or `quiet` passes without new bytes. `closed` tells which one happened.
QByteArray emuRawExchange(quint16 port, const QByteArray &request, std::chrono::milliseconds quiet, bool *closed = nullptr);

class EmuTest : public ::testing::Test
{
protected:
    EmuTest() = default;
    // An emulator on other options (a clock of the test's, say).
    explicit EmuTest(BackendEmulator::Options options)
        : emu(std::move(options))
    { }

    void SetUp() override { emu.start(); }

    QString url(const QString &path) const { return emu.baseUrl() + path; }
    // The publishable key as apikey, and the bearer when given (else the publishable key).
    EmuHeaders headers(const QString &bearer = {}, const EmuHeaders &extra = {}) const;
    EmuReply get(const QString &path, const QString &bearer = {}, const EmuHeaders &extra = {});
    EmuReply post(const QString &path, const Json &body, const QString &bearer = {}, const EmuHeaders &extra = {});
    EmuReply send(
        const QByteArray &method, const QString &path, const QByteArray &body, const QString &bearer = {}, const EmuHeaders &extra = {});

    // The control API open, for the tests of it.
    static BackendEmulator::Options emuTestOptions()
    {
        BackendEmulator::Options options;
        options.controlToken = QStringLiteral("emu-test-control-token");
        return options;
    }

    BackendEmulator emu{emuTestOptions()};
};
