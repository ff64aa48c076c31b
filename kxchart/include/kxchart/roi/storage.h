/* Storages, which are compound files or parts of one, and the streams in them. See "kxchart/roi.h"
 * for the conventions. A member's name has 1 to 31 characters, and its case does not matter. */
#pragma once

#include "kxchart/roi/task.h"

enum RoiAccess { kRoiReadWrite = 0, kRoiReadOnly = 1, kRoiWriteOnly = 2 };
enum RoiSharing { kRoiExclusive = 0, kRoiDenyNone = 1, kRoiDenyRead = 2, kRoiDenyWrite = 3 };
enum RoiOrigin { kRoiFromStart = 0, kRoiFromCurrent = 1, kRoiFromEnd = 2 };
enum RoiStorageKind { kRoiNamedStorage = 0, kRoiTemporaryStorage = 2 };

/** As an access, a sharing or an origin this means the same as 0. */
enum { kRoiDefault = 77 };

typedef struct StorageOpenParams {
  char name[kRoiPathSize]; /**< Of a file, or of a member of `parent`. */
  int16_t kind;            /**< RoiStorageKind */
  int16_t access;          /**< RoiAccess */
  int16_t sharing;         /**< RoiSharing; a member is always exclusive. */
  HROISTORAGE parent;      /**< Null for a file. */
  int16_t create;          /**< Starts empty. Opening a missing file for writing sets it. */
  int16_t transacted;      /**< Changes count only once they are saved. */
  int16_t convert;         /**< Has no effect: a file that is no storage is refused. */
} StorageOpenParams;

typedef struct StorageSaveAsParams {
  int16_t unused;
  HROISTORAGE target; /**< Null for a new file. */
  char name[kRoiPathSize];
} StorageSaveAsParams;

/** For a storage any other kind lists the streams. */
enum RoiMemberKind {
  kRoiListStreams = 0,
  kRoiListStorages = 1,
  kRoiListMethods = 0,
  kRoiListProperties = 1,
  kRoiListAll = 2
};

typedef struct MemberListParams {
  HWND window;     /**< A list box or a combo box. */
  int16_t isCombo; /**< Not needed: both kinds of box take their items alike. */
  int16_t kind;    /**< RoiMemberKind */
} MemberListParams;

typedef struct StreamOpenParams {
  HROISTORAGE storage;
  char name[kRoiNameSize];
  int16_t access;  /**< RoiAccess */
  int16_t sharing; /**< Must be exclusive. */
  int16_t create;  /**< The stream must be new. Without it, a writer makes one that is missing. */
} StreamOpenParams;

typedef struct StreamTransfer {
  uint32_t count;
  void* buffer;
  uint32_t done; /**< Out; 0 after a failure. */
} StreamTransfer;

#pragma pack(push, 1)
typedef struct StreamSeekParams {
  int32_t offset;
  int16_t origin; /**< RoiOrigin */
} StreamSeekParams;
#pragma pack(pop)

KX_BEGIN_EXPORTS

/** Makes a closed storage. */
RoiResult KXROI_STORAGECREATE(uint32_t reserved, HROISTORAGE* storage);

/** Gives the host's reference up. Each open member and attached control holds another, and the
 * storage is closed, unsaved, with the last; the high word tells how many are left. */
RoiResult KXROI_STORAGEDESTROY(HROISTORAGE storage);

/** Closes what was open first. User codes: -1 not a storage, -2 the parent is not open, -3 refused
 * or damaged. */
RoiResult KXROI_STORAGEOPEN(HROISTORAGE storage, StorageOpenParams* params);

/** Saves the attached controls and open substorages, closes the open streams, and commits. It goes
 * on after a failure and answers the first. User code -1: not open, here and below. */
RoiResult KXROI_STORAGESAVE(HROISTORAGE storage);

/** Copies the storage and carries on in the copy, with its controls. Open streams and substorages
 * stay behind and fail from then on. User codes: -2 bad name, -3 the target is not open, -4 exists,
 * -5 no memory, -6 too many files, -7 access denied. */
RoiResult KXROI_STORAGESAVEAS(HROISTORAGE storage, const StorageSaveAsParams* params);

/** Saves and, unless that fails, closes. */
RoiResult KXROI_STORAGECLOSE(HROISTORAGE storage);

/** Closes the storage and everything in it without saving. A storage that is not transacted keeps
 * what was written to it. */
RoiResult KXROI_STORAGECLEAR(HROISTORAGE storage);

/** Stores 0: no operation marks a storage as changed. */
RoiResult KXROI_STORAGEHASCHANGED(HROISTORAGE storage, int16_t* changed);

RoiResult KXROI_STORAGEMEMBEREXISTS(HROISTORAGE storage, const char* name, int16_t* exists);

/** User codes of both: -2 not found, -3 no resources, -4 access denied, -5 cut off from its parent,
 * -6 the new name is taken. */
RoiResult KXROI_STORAGEMEMBERDELETE(HROISTORAGE storage, const char* name);
RoiResult KXROI_STORAGEMEMBERRENAME(HROISTORAGE storage, const char* oldName, const char* newName);

/** Replaces the items of a box by the names of the members. */
RoiResult KXROI_STORAGEMEMBERLISTBOX(HROISTORAGE storage, const MemberListParams* params);

/** Makes a closed stream. */
RoiResult KXROI_STREAMCREATE(HROISTREAM* stream);
RoiResult KXROI_STREAMDESTROY(HROISTREAM stream);

/** User codes: -1 not found, -2 exists, -3 this stream is open, -4 the storage is not, -5 access
 * denied, -6 bad name. */
RoiResult KXROI_STREAMOPEN(HROISTREAM stream, const StreamOpenParams* params);

/** User codes of these: -1 not open, as after its storage was saved; -2 the transfer failed. */
RoiResult KXROI_STREAMCLOSE(HROISTREAM stream);
RoiResult KXROI_STREAMREAD(HROISTREAM stream, StreamTransfer* transfer);
RoiResult KXROI_STREAMWRITE(HROISTREAM stream, StreamTransfer* transfer);
RoiResult KXROI_STREAMSEEK(HROISTREAM stream, const StreamSeekParams* params);

/** Both store the size in bytes. */
RoiResult KXROI_STREAMINFO(HROISTREAM stream, uint32_t* size);
RoiResult KXROI_STREAMLENGTH(HROISTREAM stream, uint32_t* size);

/** Script entry points, on an object whose instance block holds the handle. They return the name
 * of the open storage, and the name under which the stream was last opened. */
int16_t KXROI_STORAGESYSGETDOCNAME(RunCallRecord* call, int16_t argumentCount);
int16_t KXROI_STREAMSYSGETNAME(RunCallRecord* call, int16_t argumentCount);

KX_END_EXPORTS
