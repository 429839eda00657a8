#pragma once

// The small clocks that keep every living scene gently in motion. Pure functions of the
// time t in seconds, so a frame can be painted for any moment.

// The fractional part of (t − delay) / period: always in 0 up to but not including 1, also
// for a negative quotient.
double cyclePhase(double period, double t, double delay = 0);

// Rises from 0 to 1 and falls back once per period, eased in and out each way.
double bounce(double t, double period);

// A wing's vertical scale: 1 down to 0.35 and back every 0.9 s.
double wingScaleY(double t);

// A slow ping-pong: from 0 to 1 (eased) in one period and back in the next; `reverse`
// starts it at the other end.
double alternate(double period, double t, double delay = 0, bool reverse = false);
