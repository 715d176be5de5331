#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Files read and written through mapped views, with the Windows behaviour
// the editor relies on:
// - a file opened for mapping is held without sharing: while its handle, its
//   mapping or a view of it is open, any other open, truncate, delete or
//   rename of it in this process fails with EBUSY (see FileSharing.h);
// - a read mapping first checks that the file holds at least the mapped
//   size, so a short file fails here (ENODATA) instead of faulting on access;
// - a write mapping reserves its bytes on disk up front, zero-filled, so a
//   full disk fails here (ENOSPC) instead of on a later store;
// - a mapping of 0 bytes maps nothing and succeeds.
// Every failing call returns null or false and sets the last system error.
// Fault injection: Open, Close, Map, MapView, Unmap and CloseMapping.

struct ExclusiveFile;
struct FileMapping;
using FileHandle = ExclusiveFile*;
using MappingHandle = FileMapping*;

// Read: an existing file, read-only. Write: created or truncated, read-write.
enum class MapAccess { Read, Write };

FileHandle OpenExclusiveFile(const std::string& path, MapAccess access);
// The handle is gone after the call even when it reports a failure.
bool CloseExclusiveFile(FileHandle file);
// Writes `length` bytes at `offset` of a file opened for Write, through the
// kernel rather than a view: pages a write fills whole are never zero-filled
// first, as a store into a view of freshly reserved bytes would have them.
// Fault injection: Write.
bool WriteExclusiveFile(FileHandle file, uint64_t offset, const void* data, uint64_t length);
// Reads `length` bytes at `offset` of the file into `data`, through the
// kernel rather than a view: the first touch of each page of a fresh view
// faults, and on a virtual machine that shadows the page tables each such
// fault costs several times the copy a read makes from the page cache.
// Several threads may read one file at once. A file that ends early fails
// with ENODATA. Fault injection: Read.
bool ReadExclusiveFile(FileHandle file, uint64_t offset, void* data, uint64_t length);
// Copies `length` bytes from `source` at `sourceOffset` to `destination`
// (opened for Write) at `offset`, never through a view: by the kernel's
// copy between the two files (copy_file_range) when the offsets lie a
// whole number of pages apart, else, and where the kernel refuses, by reads
// and writes of large blocks that fill the destination's pages whole. A
// source that ends early fails with ENODATA. Fault injection: Write, on the
// destination.
bool CopyExclusiveFile(FileHandle destination, uint64_t offset, FileHandle source, uint64_t sourceOffset,
                       uint64_t length);
// Whether CopyExclusiveFile copies between these offsets in the kernel. That
// copy moves every byte under the destination's lock, so threads copying
// into one file that way only take turns; through a buffer, one thread
// reads its next block while another writes.
bool CopiesInKernel(uint64_t offset, uint64_t sourceOffset);

// A mapping of the file's first `size` bytes; a Write mapping needs a file
// opened for Write. The mapping keeps the file open and held by itself.
MappingHandle CreateFileMapping(FileHandle file, MapAccess access, uint64_t size);
// The mapping is gone after the call even when it reports a failure.
bool CloseFileMapping(MappingHandle mapping);

// A view of the whole mapping, writable for a Write mapping; a mapping of 0
// bytes gives a null view and succeeds. The view holds the file until unmapped.
bool MapViewOfFile(MappingHandle mapping, void** view);
// A failing unmap leaves the view mapped. A null view is nothing to unmap.
bool UnmapViewOfFile(void* view);

} // namespace platform
