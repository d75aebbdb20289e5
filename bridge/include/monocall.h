/* The bridge between a managed host and native code, as libBrimvale calls it.
 * Strings cross as zero-terminated UTF-8 unless said otherwise. Managed values
 * (strings, byte arrays, exception objects) are opaque handles owned by the host. */
#ifndef MONOCALL_H
#define MONOCALL_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct McObject McObject; /* a managed string, byte array or exception object */

/* Makes the native function `entry` callable from managed code under `name`. The name is copied. */
void RegisterMonoCall(const char* name, const void* entry);
/* A native-callable handle of a host method "Namespace.Class:Method", or null. The handle is
 * called with the method's arguments and, last, a McObject** exception slot that reads null on
 * success. */
void* GetMonoMethod(const char* name);
/* A request to the host; non-zero means success. */
int32_t CallBack(const char* category, const char* command, const char* argument);
/* Writes one line to the host log. */
void DoLogMsg(const char* line);
/* The text of a host exception object, as a managed string. */
McObject* GetExceptionString(McObject* exception);
int32_t GetMonoArrayLen(McObject* array);
uint8_t* GetMonoArrayBytes(McObject* array);
/* Pointer to the UTF-16 units of a managed string; *length receives their count. */
const uint16_t* GetMonoStringBuf(McObject* string, int32_t* length);
McObject* ReturnMonoString(const uint16_t* data, int32_t length);
McObject* ReturnByteArray(const uint8_t* data, int32_t length);

#ifdef __cplusplus
}
#endif

#endif
