#pragma once

// Names and the lock password travel to the unit and into share files as GBK bytes in fixed, zero-padded
// fields. They always go through the GBK codec itself: the locale codec stays as it is, because Qt encodes
// file names through it.

#include <QByteArray>
#include <QString>
#include <cstdint>

QByteArray toGbkBytes(const QString &text);
// Writes text zero-padded into field when its GBK form is shorter than size; false leaves field untouched.
bool textToField(uint8_t *field, int size, const QString &text);
// The text of at most n GBK bytes, never ending in half a character.
QString clipToGbkBytes(const QString &text, int n);
// A field's text up to its first zero byte (the last of the n bytes counts as zero), trimmed.
QString bytesToText(const uint8_t *bytes, int n);
QString gbkBytesToText(const QByteArray &bytes);
bool dirExists(const QString &path);
