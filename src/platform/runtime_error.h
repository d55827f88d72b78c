// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The two ways the program ends: the run-time error report (a RuntimeError thrown up to main)
// and the normal program end (ProgramEnd thrown up to main). Library code never exits.
#include <cstdint>
#include <exception>
#include <string>

namespace tileeng {

// Codes of the run-time errors the game can raise.
enum ErrorCode : int {
  kIllegalFunctionCall = 5,
  kOverflow = 6,
  kOutOfMemory = 7,
  kDivisionByZero = 11,
  kOutOfStringSpace = 14,
  kBadFileNameOrNumber = 52,
  kFileNotFound = 53,
  kBadFileMode = 54,
  kFileAlreadyOpen = 55,
  kDeviceIoError = 57,
  kDiskFull = 61,
  kInputPastEndOfFile = 62,
  kTooManyFiles = 67,
  kPermissionDenied = 70,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
};

// "Unprintable error" for a code without a message.
const char* RuntimeErrorMessage(int code);

// Printed after "at address": the segment names the service, the offset the operation.
// Each raising operation has its own fixed value (see locations.h).
struct Location {
  uint16_t segment = 0;
  uint16_t offset = 0;
};

class RuntimeError : public std::exception {
 public:
  // `hostDetail`: for an error that comes from a host file, "PATH: the host's reason", which the
  // report adds on a line of its own.
  RuntimeError(int code, Location where, std::string hostDetail = {});
  int code() const { return code_; }
  Location where() const { return where_; }
  const std::string& hostDetail() const { return hostDetail_; }
  const char* what() const noexcept override { return RuntimeErrorMessage(code_); }
  // "File not found in module TILEENG  at address 1200:0010"
  std::string ReportLine() const;

 private:
  int code_;
  Location where_;
  std::string hostDetail_;
};

[[noreturn]] void RaiseRuntimeError(int code, Location where);
[[noreturn]] void RaiseRuntimeError(int code, Location where, std::string hostDetail);

// Thrown by EndProgram (and by a backend when the player closes the window or a script ends):
// unwinds to main, which puts the display back in text mode and exits with status 0.
struct ProgramEnd {};

}  // namespace tileeng
