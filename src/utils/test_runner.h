#pragma once

#include <QtGlobal>

// The shared test entry sets this variable; services that would talk to the outside on
// their own (telemetry) stay quiet in any process that carries it, including apps that
// tests start as child processes.
inline constexpr char kTestRunnerVariable[] = "VELLUMAR_TEST_RUNNER";

inline bool isUnderTestRunner()
{
    return qEnvironmentVariableIsSet(kTestRunnerVariable);
}
