#pragma once
// What the fuzz harnesses share: the Qt application the readers need (offscreen), the input as
// a file for readers that open paths, the input's lines, and how a broken property is reported.
//
// A harness is one LLVMFuzzerTestOneInput over one reader. Built with clang and libFuzzer it
// fuzzes (CORVANTA_FUZZ); built with the normal compiler and replay.cpp it runs its seeds and
// regression inputs as a test. A property that does not hold ends the run through Violated(),
// which libFuzzer reports as a crash with the input that caused it.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace corvanta::fuzz {

// The input's bytes (a deep copy: readers may keep what they were given).
QByteArray Bytes(const std::uint8_t *data, std::size_t size);

// The input's lines, split at CR LF, CR and LF.
QStringList Lines(const std::uint8_t *data, std::size_t size);

// Creates the offscreen QApplication once, with the program's font substitutes.
void StartQt();

// Writes the input to relativePath below a private folder of this process and returns the
// file's path; the folder stays for the whole run and holds one input at a time.
QString InputFile(const QByteArray &bytes, const QString &relativePath);

// The private folder (ends in "/"), for files a harness writes itself.
QString WorkFolder();

// Ends the process: a property of the reader did not hold for this input.
[[noreturn]] void Violated(const char *property, const QString &detail = QString());

}  // namespace corvanta::fuzz
