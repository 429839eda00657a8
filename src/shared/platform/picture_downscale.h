#pragma once

#include <QByteArray>

// A picture file's bytes decoded at `width` pixels wide (height in proportion), its first
// frame encoded as PNG. Empty when the bytes do not decode or the frame does not encode.
// What code without the GUI library is handed to shrink a picture it keeps as a file.
QByteArray downscaledPng(const QByteArray &bytes, int width);
