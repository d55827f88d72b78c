// SPDX-License-Identifier: GPL-2.0-or-later
// Zip archives of a few small files, for the saved games a player takes away and brings back:
// written with stored entries and their CRC-32; read with stored entries and, where the browser
// can inflate (DecompressionStream), deflated ones, as other zip tools write them.
(function () {
  'use strict';
  const kLocalHeader = 0x04034b50, kCentralHeader = 0x02014b50, kEndRecord = 0x06054b50;
  const kStored = 0, kDeflated = 8;
  const kZipVersion = 20;  // 2.0: what an archive of stored and deflated entries needs

  const crcTable = new Uint32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
    crcTable[n] = c >>> 0;
  }

  function crc32(bytes) {
    let crc = 0xFFFFFFFF;
    for (const byte of bytes) crc = crcTable[(crc ^ byte) & 0xFF] ^ (crc >>> 8);
    return (crc ^ 0xFFFFFFFF) >>> 0;
  }

  // The MS-DOS time and date fields of `date`, local time.
  function dosTime(date) {
    return {
      time: (date.getHours() << 11) | (date.getMinutes() << 5) | (date.getSeconds() >> 1),
      date: (Math.max(date.getFullYear() - 1980, 0) << 9) | ((date.getMonth() + 1) << 5) | date.getDate(),
    };
  }

  // An archive of `files` ([{ name, bytes }], ASCII names) as one Uint8Array.
  function write(files, date = new Date()) {
    const stamp = dosTime(date);
    const encoder = new TextEncoder();
    const entries = files.map(file => ({ name: encoder.encode(file.name), bytes: file.bytes, crc: crc32(file.bytes) }));
    const localSize = entries.reduce((sum, entry) => sum + 30 + entry.name.length + entry.bytes.length, 0);
    const centralSize = entries.reduce((sum, entry) => sum + 46 + entry.name.length, 0);
    const archive = new Uint8Array(localSize + centralSize + 22);
    const view = new DataView(archive.buffer);
    let at = 0;
    const u16 = value => { view.setUint16(at, value, true); at += 2; };
    const u32 = value => { view.setUint32(at, value, true); at += 4; };
    const bytes = value => { archive.set(value, at); at += value.length; };
    // Version needed, flags, method, time, date, CRC, both sizes, name length: both headers.
    const common = entry => {
      u16(kZipVersion); u16(0); u16(kStored); u16(stamp.time); u16(stamp.date);
      u32(entry.crc); u32(entry.bytes.length); u32(entry.bytes.length); u16(entry.name.length);
    };
    for (const entry of entries) {
      entry.offset = at;
      u32(kLocalHeader); common(entry); u16(0); bytes(entry.name); bytes(entry.bytes);
    }
    const centralStart = at;
    for (const entry of entries) {
      u32(kCentralHeader); u16(kZipVersion); common(entry);
      u16(0); u16(0); u16(0); u16(0); u32(0);  // extra, comment, disk, internal and external attributes
      u32(entry.offset); bytes(entry.name);
    }
    u32(kEndRecord); u16(0); u16(0); u16(entries.length); u16(entries.length);
    u32(centralSize); u32(centralStart); u16(0);
    return archive;
  }

  async function inflate(bytes, limit) {
    if (typeof DecompressionStream === 'undefined') throw new Error('this browser cannot unpack compressed entries');
    const reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const chunk = await reader.read();
      if (chunk.done) break;
      const value = chunk.value;
      size += value.length;
      if (size > limit) {
        reader.cancel();
        throw new Error('an entry larger than it says');
      }
      parts.push(value);
    }
    const out = new Uint8Array(size);
    let at = 0;
    for (const part of parts) { out.set(part, at); at += part.length; }
    return out;
  }

  // The entries of `archive` (a Uint8Array): [{ name, bytes }], or for an entry whose
  // unpacked size is above `limit`, { name, bytes: null, size } (never unpacked). Throws with
  // the reason when `archive` is not a zip archive this can read.
  async function read(archive, limit) {
    const view = new DataView(archive.buffer, archive.byteOffset, archive.byteLength);
    const fail = reason => { throw new Error(reason); };
    let end = -1;
    for (let at = archive.length - 22; at >= Math.max(0, archive.length - 22 - 0xFFFF); --at) {
      if (view.getUint32(at, true) === kEndRecord) { end = at; break; }
    }
    if (end < 0) fail('not a zip archive');
    const count = view.getUint16(end + 10, true);
    let at = view.getUint32(end + 16, true);
    const decoder = new TextDecoder();
    const entries = [];
    for (let i = 0; i < count; ++i) {
      if (at + 46 > end || view.getUint32(at, true) !== kCentralHeader) fail('a damaged zip archive');
      const flags = view.getUint16(at + 8, true), method = view.getUint16(at + 10, true);
      const crc = view.getUint32(at + 16, true);
      const packed = view.getUint32(at + 20, true), size = view.getUint32(at + 24, true);
      const nameLength = view.getUint16(at + 28, true);
      const skip = nameLength + view.getUint16(at + 30, true) + view.getUint16(at + 32, true);
      const local = view.getUint32(at + 42, true);
      const name = decoder.decode(archive.subarray(at + 46, at + 46 + nameLength));
      at += 46 + skip;
      if (local + 30 > archive.length || view.getUint32(local, true) !== kLocalHeader) fail('a damaged zip archive');
      const start = local + 30 + view.getUint16(local + 26, true) + view.getUint16(local + 28, true);
      if (start + packed > archive.length) fail('a damaged zip archive');
      if (name.endsWith('/')) continue;  // a folder
      if (size > limit) {
        entries.push({ name, bytes: null, size });
        continue;
      }
      if (flags & 1) fail(`${name} is encrypted`);
      const body = archive.subarray(start, start + packed);
      let bytes;
      if (method === kStored) bytes = body.slice();
      else if (method === kDeflated) bytes = await inflate(body, limit);
      else fail(`${name} is packed in a way this page cannot unpack`);
      if (bytes.length !== size || crc32(bytes) !== crc) fail(`${name} is damaged`);
      entries.push({ name, bytes });
    }
    return entries;
  }

  // Whether `bytes` begin as a zip archive does (an empty archive is its end record alone).
  function isZip(bytes) {
    if (bytes.length < 4) return false;
    const signature = new DataView(bytes.buffer, bytes.byteOffset, 4).getUint32(0, true);
    return signature === kLocalHeader || signature === kEndRecord;
  }

  tileengPage.zip = { write, read, isZip, crc32 };
})();
