// KXSCRIPT's script compiler. Compiles as C and as C++.
//
// Call CM_INIT_SCRIPT_COMPILER once; then compile any number of times, reading and freeing the
// error list after each; CM_TERMINATE last. One compile runs at a time in a process.
//
// A compile returns 1, or 0 with the reasons in the error list. Every recorded message fails it,
// warnings too; block and group compiles do not record warnings.
#pragma once

#include <stdint.h>

#include "kernel/types.h"
#include "kxcore/types.h"
#include "kxrun/value.h"
#include "kxscript/source.h"

#ifdef __cplusplus
namespace kxscript {
struct CompilerContext;
}
typedef kxscript::CompilerContext CompilerContext;
#else
typedef struct CompilerContext CompilerContext;
#endif

struct DbiContext;

/// Lends a database connection against which embedded SQL is checked, or returns null when there is
/// none. Called at the first statement that needs one.
typedef struct DbiContext* (*GetConnection)(uintptr_t callback_arg);

/// Takes the lent connection back when the compile ends.
typedef void (*ReleaseConnection)(uintptr_t callback_arg);

enum CompilerOption {
  CM_DASH_IDENTIFIERS = 1  ///< Identifiers may contain "-".
};

/// Which blocks CM_SRC_BLOCK_COMPILE compiles. Any other mode stores them all uncompiled.
enum BlockMode {
  CM_BLOCKS_DECLARATIONS = 0,  ///< All but events, functions and subroutines.
  CM_BLOCKS_ROUTINES = 1,      ///< Only those, after the declarations of the same blocks.
  CM_BLOCKS_ALL = 2
};

enum Severity { CM_WARNING = 1, CM_ERROR = 2, CM_FATAL = 3, CM_DATABASE_WARNING = 4 };

/// An item of the error list.
typedef struct CompilerError {
  uint16_t severity;  ///< A Severity.
  char* reserved;     ///< Null.
  char* text;         ///< Such as "(0012): Error C0031: Syntax error".
  uint16_t unused;    ///< 0.
  uint16_t line;      ///< From line 65535 on, 65535, here and in the text; CM_GET_ERROR_LINE tells.
} CompilerError;

/// How often the peephole pass has met a pair of adjacent opcodes, and what it makes of them. The
/// transform file holds these records as they are.
typedef struct XformNode {
  char key[12];  ///< The two opcodes as five decimal digits each.
  uint32_t count;
  uint16_t first;
  uint16_t second;
  uint16_t replacement;  ///< 0xFFFF: the pair is only counted.
  struct {
    int16_t source;  ///< 0 or 1: that instruction's operand; -1: their sum; -2: `constant`.
    uint16_t constant;
  } operands[3];
  uint16_t unused;
} XformNode;

/// Where CM_WRITE_XFORM_ENTRY writes; the compiler makes it.
struct XformFile;

KX_BEGIN_EXPORTS

/// Makes a compiler in `storage` that compiles into `environment`, and loads the system types into
/// that. The two callbacks are given by their addresses; each of the four pointers may be null.
/// Without `get_connection`, SQL compiles unchecked. `options` are CompilerOption bits.
///
/// Returns null, with nothing left allocated, when the system types can be neither loaded nor,
/// under debug option 50, rebuilt, or when the dump of debug option 12 cannot be written.
CompilerContext* CM_INIT_SCRIPT_COMPILER(KxRunObject* environment, StorageManager storage,
                                         uintptr_t callback_arg,
                                         const GetConnection* get_connection,
                                         const ReleaseConnection* release_connection,
                                         uint16_t options);

/// Names the run-time object that later compiles go into. It stays the caller's.
void CM_SET_COMPILER_CONTEXT(CompilerContext* context, KxRunObject* run_object);

/// Compiles a script for the class `class_type` of a class entry. With entry -1 the result is not
/// kept.
int16_t CM_RUN_SCRIPT_COMPILER(CompilerContext* context, uint16_t class_type, int16_t entry,
                               ReadCharacter read);

/// Checks a script: as CM_RUN_SCRIPT_COMPILER, but no code is made, undefined variables are only
/// warned of, and the database's objections to embedded SQL are reported.
int16_t CM_COMPILE_SCRIPT(CompilerContext* context, uint16_t class_type, int16_t entry,
                          ReadCharacter read);

/// Compiles the source that a class entry holds into a new class record. On failure the entry keeps
/// the record it had.
int16_t CM_GROUP_COMPILE(CompilerContext* context, int16_t entry);

/// Compiles blocks of source, up to the first that fails, with the context of CM_GET_CURR_THIS.
/// `kinds` are SourceBlockKind values and `mode` is a BlockMode.
///
/// The texts are blocks of a storage manager. Those that were compiled pass to the run-time object
/// and their places in `texts` are set to null; the others stay the caller's.
int16_t CM_SRC_BLOCK_COMPILE(int16_t entry, char** texts, const uint16_t* kinds, uint16_t count,
                             int16_t mode);

/// The CompilerError records since the last CM_FREE_ERROR_LIST, or null. They stay the compiler's.
KxList* CM_GET_ERROR_LIST(CompilerContext* context);

void CM_FREE_ERROR_LIST(CompilerContext* context);

/// The line of an item of the error list, counted as its `line` is but without the limit of 65535:
/// for a host that places the messages of a long script in its file. 0 for null. An item that the
/// list holds and a copy of one tell the same until CM_FREE_ERROR_LIST or CM_TERMINATE; after that
/// a copy gives its own `line`, never that of a later item. Nothing is read past the item given.
uint32_t CM_GET_ERROR_LINE(const CompilerError* error);

/// The SQL text of the cursor or procedure `name` that a class entry declares outside its routines,
/// or a global one; null when there is none. The text belongs to the class record. `output_count`
/// receives the number of its output variables.
const char* CM_DESCRIBE_STATEMENT(CompilerContext* context, uint16_t ignored, int16_t entry,
                                  const char* name, uint16_t* output_count, uint16_t unused);

/// The context that was made or used last; null once that has been terminated.
CompilerContext* CM_GET_CURR_THIS(void);

/// 1 when `word`, in any case, is reserved in the script language, else 0.
int16_t CM_IS_WORD_RESERVED(const void* ignored, const char* word);

/// Frees a compiler with its error list. Null is ignored.
void CM_TERMINATE(CompilerContext* context);

/// Adds a message of the string table (606 to 735) to the error list, with a `const char*` for each
/// "%s" in it and a 32-bit integer for each number. Returns 1 for warnings and 0 for errors.
int16_t _CM_COMPILER_ERROR(CompilerContext* context, int message, ...);

/// Called for each node when the peephole table is destroyed. Frees the node; returns 1.
int16_t CM_XFORM_NODE_DEL(XformNode* node, void* ignored);

/// Called for each node when the transform file is written. Returns 1 when the node was written.
int16_t CM_WRITE_XFORM_ENTRY(const XformNode* node, struct XformFile* file);

KX_END_EXPORTS
