// How KXSCRIPT is given source text. Compiles as C and as C++.
#pragma once

#include <stdint.h>

/// Returns the next byte of a text, and 0 at its end, after which it is not called again.
typedef uint8_t (*ReadCharacter)(void);

/// The pieces that an object's source consists of.
enum SourceBlockKind {
  SCN_BLOCK_FORWARD = 0,             ///< forward ... end forward
  SCN_BLOCK_VARIABLES = 1,           ///< global or shared variables ... end variables
  SCN_BLOCK_DECLARATION = 2,         ///< one line that declares variables of the object
  SCN_BLOCK_TYPE = 3,                ///< type ... end type
  SCN_BLOCK_EVENT = 4,               ///< on ... end on
  SCN_BLOCK_FUNCTION = 5,            ///< function ... end function
  SCN_BLOCK_SUBROUTINE = 6,          ///< subroutine ... end subroutine
  SCN_BLOCK_EXTERNAL_FUNCTIONS = 7,  ///< type prototypes ... end prototypes
  SCN_BLOCK_INSTANCE_VARIABLES = 8,  ///< type variables ... end variables
  SCN_BLOCK_FORWARD_PROTOTYPES = 9   ///< forward prototypes ... end prototypes
};
