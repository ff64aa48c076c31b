#pragma once

#include "kxrun/opcodes.h"
#include "kxrun/types.h"

namespace kxscript {

/// The forms of an instruction that yields a value: doubles, decimals and values of type any each
/// have their own.
struct OpcodeForms {
  kxrun::Opcode plain;
  kxrun::Opcode ofDouble;
  kxrun::Opcode ofDecimal;
  kxrun::Opcode ofAny;

  /// A whole array takes the plain form, whatever its elements are.
  constexpr kxrun::Opcode For(kxrun::Type type, bool isArray = false) const {
    if (isArray) return plain;
    switch (type) {
      case kxrun::Type::Double: return ofDouble;
      case kxrun::Type::Decimal: return ofDecimal;
      case kxrun::Type::Any: return ofAny;
      default: return plain;
    }
  }
};

/// The forms of one instruction, such as LoadLocal, as OpcodeForms.
#define KXSCRIPT_OPCODE_FORMS(name)                                                 \
  kxscript::OpcodeForms {                                                           \
    kxrun::Opcode::name, kxrun::Opcode::name##Double, kxrun::Opcode::name##Decimal, \
        kxrun::Opcode::name##Any                                                    \
  }

}  // namespace kxscript
