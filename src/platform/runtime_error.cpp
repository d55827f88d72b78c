// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/runtime_error.h"

#include <cstdio>
#include <utility>

namespace tileeng {

namespace {
constexpr const char* kModuleField = "TILEENG ";  // the module name in its eight-character field
}

const char* RuntimeErrorMessage(int code) {
  switch (code) {
    case kIllegalFunctionCall:
      return "Illegal function call";
    case kOverflow:
      return "Overflow";
    case kOutOfMemory:
      return "Out of memory";
    case kDivisionByZero:
      return "Division by zero";
    case kOutOfStringSpace:
      return "Out of string space";
    case kBadFileNameOrNumber:
      return "Bad file name or number";
    case kFileNotFound:
      return "File not found";
    case kBadFileMode:
      return "Bad file mode";
    case kFileAlreadyOpen:
      return "File already open";
    case kDeviceIoError:
      return "Device I/O error";
    case kDiskFull:
      return "Disk full";
    case kInputPastEndOfFile:
      return "Input past end of file";
    case kTooManyFiles:
      return "Too many files";
    case kPermissionDenied:
      return "Permission denied";
    case kPathFileAccessError:
      return "Path/File access error";
    case kPathNotFound:
      return "Path not found";
    default:
      return "Unprintable error";
  }
}

RuntimeError::RuntimeError(int code, Location where, std::string hostDetail)
    : code_(code), where_(where), hostDetail_(std::move(hostDetail)) {}

std::string RuntimeError::ReportLine() const {
  char address[16];
  std::snprintf(address, sizeof address, "%04X:%04X", unsigned{where_.segment}, unsigned{where_.offset});
  return std::string(RuntimeErrorMessage(code_)) + " in " + "module " + kModuleField + " at address " + address;
}

void RaiseRuntimeError(int code, Location where) { throw RuntimeError(code, where); }

void RaiseRuntimeError(int code, Location where, std::string hostDetail) {
  throw RuntimeError(code, where, std::move(hostDetail));
}

}  // namespace tileeng
