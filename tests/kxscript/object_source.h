#pragma once

namespace kxscript::testing {

/// The source of an object `mainwin`, with a block of every kind.
inline constexpr const char* kObjectSource = R"(forward
global type mainwin from window
end type
end forward

shared variables
long calls = 2
end variables

global type mainwin from window
int level = 1
end type
global mainwin mainwin
global integer a, b

type prototypes
function int Ticks() library "clock.dll"
end prototypes

type variables
string note
declare notes cursor for select text from notes where level = :level;
end variables

forward prototypes
public function long twice(long n)
end prototypes

// A comment between blocks.
on clicked
  if level > a then
    note = "end on"
  end if
  open notes;
End On

public function long twice(long n)
  calls++
  return n * 2
end function

subroutine report()
  b = twice(Ticks())
end subroutine)";

}  // namespace kxscript::testing
