#pragma once
// PowerCutVfs: a SQLite VFS layered over the default one that simulates losing power, in the
// way SQLite's own crash tests do. While armed it keeps, for every database, log and journal
// file, what is on the disk for sure (the content at the file's last sync) and the writes
// and truncations made since. After a set number of writes and syncs the power goes: every
// call fails from there on, nothing more reaches the disk, and Settle() then leaves each file
// as the cut could have: its synced content plus any subset of the later writes, torn into
// 512-byte sectors and applied in any order (seeded). The shared-memory index is dropped, as
// a reboot drops it. Syncs are recorded, not made: the simulation needs no real disk flush.
//
//   PowerCutVfs vfs;                   // the default VFS of the process while it lives
//   vfs.Arm(opsUntilCut, seed);
//   ... write until a commit fails ...
//   close every connection; vfs.Settle();  // now reopen and check
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace test_support {

class PowerCutVfs {
  public:
    struct Counts {
        std::uint64_t writes = 0, syncs = 0;             // seen while armed
        std::uint64_t sectorsKept = 0, sectorsLost = 0;  // unsynced sectors at the cuts
    };

    PowerCutVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_.iVersion = std::min(real_->iVersion, 3);
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.mxPathname = real_->mxPathname;
        vfs_.zName = "power-cut";
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        vfs_.xDelete = &Delete;
        vfs_.xAccess = [](sqlite3_vfs* v, const char* n, int f, int* out) {
            return Real(v)->xAccess(Real(v), n, f, out);
        };
        vfs_.xFullPathname = [](sqlite3_vfs* v, const char* n, int size, char* out) {
            return Real(v)->xFullPathname(Real(v), n, size, out);
        };
        vfs_.xDlOpen = [](sqlite3_vfs* v, const char* n) { return Real(v)->xDlOpen(Real(v), n); };
        vfs_.xDlError = [](sqlite3_vfs* v, int n, char* out) {
            Real(v)->xDlError(Real(v), n, out);
        };
        vfs_.xDlSym = [](sqlite3_vfs* v, void* h, const char* s) {
            return Real(v)->xDlSym(Real(v), h, s);
        };
        vfs_.xDlClose = [](sqlite3_vfs* v, void* h) { Real(v)->xDlClose(Real(v), h); };
        vfs_.xRandomness = [](sqlite3_vfs* v, int n, char* out) {
            return Real(v)->xRandomness(Real(v), n, out);
        };
        vfs_.xSleep = [](sqlite3_vfs* v, int us) { return Real(v)->xSleep(Real(v), us); };
        vfs_.xCurrentTime = [](sqlite3_vfs* v, double* t) {
            return Real(v)->xCurrentTime(Real(v), t);
        };
        vfs_.xGetLastError = [](sqlite3_vfs* v, int n, char* out) {
            return Real(v)->xGetLastError(Real(v), n, out);
        };
        if (vfs_.iVersion >= 2) {
            vfs_.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* t) {
                return Real(v)->xCurrentTimeInt64(Real(v), t);
            };
        }
        if (vfs_.iVersion >= 3) {
            vfs_.xSetSystemCall = [](sqlite3_vfs* v, const char* n, sqlite3_syscall_ptr p) {
                return Real(v)->xSetSystemCall(Real(v), n, p);
            };
            vfs_.xGetSystemCall = [](sqlite3_vfs* v, const char* n) {
                return Real(v)->xGetSystemCall(Real(v), n);
            };
            vfs_.xNextSystemCall = [](sqlite3_vfs* v, const char* n) {
                return Real(v)->xNextSystemCall(Real(v), n);
            };
        }
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~PowerCutVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    PowerCutVfs(const PowerCutVfs&) = delete;
    PowerCutVfs& operator=(const PowerCutVfs&) = delete;

    // Records from here on; the power goes at the `opsUntilCut`-th write or sync (that one
    // never happens).
    void Arm(std::uint64_t opsUntilCut, std::uint64_t seed) {
        shadows_.clear();
        // Files already open are on the disk as they are now.
        for (File* f : open_) f->shadow = f->kept ? &Track(f->name) : nullptr;
        armed_ = true;
        cut_ = false;
        opsLeft_ = std::max<std::uint64_t>(1, opsUntilCut);
        rng_.seed(seed);
    }
    bool Cut() const { return cut_; }

    // With every connection closed: each file as the cut left it, then back to passing
    // everything through. Without a cut, the files keep everything written.
    void Settle() {
        if (cut_) {
            for (auto& [path, shadow] : shadows_) {
                std::error_code ec;
                if (shadow.deleted) {
                    std::filesystem::remove(path, ec);
                    continue;
                }
                const std::string image = AfterCut(shadow);
                // Rewritten in place: truncating to nothing first would make the file system
                // flush it to the disk.
                const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
                if (fd < 0) continue;
                if (::pwrite(fd, image.data(), image.size(), 0) !=
                        static_cast<ssize_t>(image.size()) ||
                    ::ftruncate(fd, static_cast<off_t>(image.size())) != 0) {
                    std::fprintf(stderr, "power cut: could not rewrite %s\n", path.c_str());
                }
                ::close(fd);
                std::filesystem::remove(path + "-shm", ec);
            }
        }
        shadows_.clear();
        for (File* f : open_) f->shadow = nullptr;
        armed_ = false;
        cut_ = false;
    }

    const Counts& Totals() const { return counts_; }

  private:
    struct Op {
        bool truncate = false;
        sqlite3_int64 offset = 0;  // the new size for a truncation
        std::string data;
    };
    struct Shadow {
        std::string synced;
        std::vector<Op> pending;
        bool deleted = false;
    };
    struct File {
        sqlite3_file base;  // first, as SQLite requires
        sqlite3_file* real;
        PowerCutVfs* owner;
        const char* name;  // SQLite keeps it alive while the file is open
        bool kept;         // a database, log or journal: recorded while armed
        Shadow* shadow;    // null while disarmed, and for temporary files
    };

    Shadow& Track(const std::string& name) {
        auto [it, fresh] = shadows_.try_emplace(name);
        if (fresh || it->second.deleted) {
            std::string content;
            std::ifstream in(name, std::ios::binary | std::ios::ate);
            if (in) {
                content.resize(static_cast<std::size_t>(in.tellg()));
                in.seekg(0).read(content.data(), static_cast<std::streamsize>(content.size()));
            }
            it->second = Shadow{std::move(content), {}, false};
        }
        return it->second;
    }

    static sqlite3_vfs* Real(sqlite3_vfs* v) { return Self(v)->real_; }
    static PowerCutVfs* Self(sqlite3_vfs* v) { return static_cast<PowerCutVfs*>(v->pAppData); }
    static File* F(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static sqlite3_file* R(sqlite3_file* f) { return F(f)->real; }

    // Counts one write or sync; false once the power is gone.
    bool Spend() {
        if (!armed_) return true;
        if (cut_) return false;
        if (--opsLeft_ == 0) {
            cut_ = true;
            return false;
        }
        return true;
    }
    bool Dead() const { return armed_ && cut_; }

    static void Apply(std::string& image, const Op& op) {
        if (op.truncate) {
            image.resize(static_cast<std::size_t>(op.offset));
            return;
        }
        const auto end = static_cast<std::size_t>(op.offset) + op.data.size();
        if (image.size() < end) image.resize(end, '\0');
        std::memcpy(image.data() + op.offset, op.data.data(), op.data.size());
    }

    std::string AfterCut(const Shadow& shadow) {
        constexpr std::size_t kSector = 512;
        // Every unsynced write falls apart into its sectors; each sector, and each truncation,
        // lands or not, in any order.
        std::vector<Op> pieces;
        for (const Op& op : shadow.pending) {
            if (op.truncate) {
                pieces.push_back(op);
                continue;
            }
            for (std::size_t at = 0; at < op.data.size();) {
                const std::size_t abs = static_cast<std::size_t>(op.offset) + at;
                const std::size_t len = std::min(op.data.size() - at, kSector - abs % kSector);
                pieces.push_back({false, static_cast<sqlite3_int64>(abs), op.data.substr(at, len)});
                at += len;
            }
        }
        std::shuffle(pieces.begin(), pieces.end(), rng_);
        std::string image = shadow.synced;
        for (const Op& piece : pieces) {
            if (rng_() % 2) {
                Apply(image, piece);
                ++counts_.sectorsKept;
            } else {
                ++counts_.sectorsLost;
            }
        }
        return image;
    }

    static int Open(sqlite3_vfs* v, const char* name, sqlite3_file* file, int flags, int* out) {
        PowerCutVfs* self = Self(v);
        File* f = F(file);
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        f->owner = self;
        f->shadow = nullptr;
        f->base.pMethods = nullptr;
        if (self->Dead()) return SQLITE_CANTOPEN;
        const int rc = self->real_->xOpen(self->real_, name, f->real, flags, out);
        if (rc != SQLITE_OK) return rc;
        f->base.pMethods = &kMethods;
        constexpr int kKept = SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL;
        f->name = name;
        f->kept = name && (flags & kKept);
        if (self->armed_ && f->kept) f->shadow = &self->Track(name);
        self->open_.insert(f);
        return SQLITE_OK;
    }

    static int Delete(sqlite3_vfs* v, const char* name, int syncDir) {
        PowerCutVfs* self = Self(v);
        if (self->Dead()) return SQLITE_IOERR_DELETE;
        const int rc = self->real_->xDelete(self->real_, name, syncDir);
        if (auto it = self->shadows_.find(name); it != self->shadows_.end()) {
            it->second.deleted = true;
            it->second.synced.clear();
            it->second.pending.clear();
        }
        return rc;
    }

    static int Close(sqlite3_file* file) {
        F(file)->owner->open_.erase(F(file));
        const int rc = R(file)->pMethods->xClose(R(file));
        file->pMethods = nullptr;
        return rc;
    }
    static int Read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
        if (F(file)->owner->Dead()) return SQLITE_IOERR_READ;
        return R(file)->pMethods->xRead(R(file), out, amount, offset);
    }
    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        File* f = F(file);
        if (!f->owner->Spend()) return SQLITE_IOERR_WRITE;
        const int rc = R(file)->pMethods->xWrite(R(file), data, amount, offset);
        if (rc == SQLITE_OK && f->shadow) {
            ++f->owner->counts_.writes;
            f->shadow->pending.push_back(
                {false, offset, std::string(static_cast<const char*>(data), amount)});
        }
        return rc;
    }
    static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
        File* f = F(file);
        if (!f->owner->Spend()) return SQLITE_IOERR_TRUNCATE;
        const int rc = R(file)->pMethods->xTruncate(R(file), size);
        if (rc == SQLITE_OK && f->shadow) f->shadow->pending.push_back({true, size, {}});
        return rc;
    }
    static int Sync(sqlite3_file* file, int /*flags*/) {
        File* f = F(file);
        if (!f->owner->Spend()) return SQLITE_IOERR_FSYNC;
        if (f->shadow) {
            ++f->owner->counts_.syncs;
            for (const Op& op : f->shadow->pending) Apply(f->shadow->synced, op);
            f->shadow->pending.clear();
        }
        return SQLITE_OK;
    }
    static int FileSize(sqlite3_file* file, sqlite3_int64* size) {
        if (F(file)->owner->Dead()) return SQLITE_IOERR_FSTAT;
        return R(file)->pMethods->xFileSize(R(file), size);
    }
    static int Lock(sqlite3_file* file, int level) {
        return R(file)->pMethods->xLock(R(file), level);
    }
    static int Unlock(sqlite3_file* file, int level) {
        return R(file)->pMethods->xUnlock(R(file), level);
    }
    static int CheckReservedLock(sqlite3_file* file, int* out) {
        return R(file)->pMethods->xCheckReservedLock(R(file), out);
    }
    static int FileControl(sqlite3_file* file, int op, void* arg) {
        // The real file's name for the VFS-name query would hide this layer; nothing else
        // needs changing.
        return R(file)->pMethods->xFileControl(R(file), op, arg);
    }
    static int SectorSize(sqlite3_file* file) { return R(file)->pMethods->xSectorSize(R(file)); }
    static int DeviceCharacteristics(sqlite3_file* file) {
        return R(file)->pMethods->xDeviceCharacteristics(R(file));
    }
    static int ShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out) {
        if (F(file)->owner->Dead()) return SQLITE_IOERR_SHMMAP;
        return R(file)->pMethods->xShmMap(R(file), page, size, extend, out);
    }
    static int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
        return R(file)->pMethods->xShmLock(R(file), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* file) { R(file)->pMethods->xShmBarrier(R(file)); }
    static int ShmUnmap(sqlite3_file* file, int deleteFlag) {
        return R(file)->pMethods->xShmUnmap(R(file), deleteFlag);
    }
    // No memory-mapped reads: every read goes through Read, and so stops at the cut.
    static int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
        *out = nullptr;
        return SQLITE_OK;
    }
    static int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

    static constexpr sqlite3_io_methods kMethods = {
        3,
        &Close,
        &Read,
        &Write,
        &Truncate,
        &Sync,
        &FileSize,
        &Lock,
        &Unlock,
        &CheckReservedLock,
        &FileControl,
        &SectorSize,
        &DeviceCharacteristics,
        &ShmMap,
        &ShmLock,
        &ShmBarrier,
        &ShmUnmap,
        &Fetch,
        &Unfetch,
    };

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    std::map<std::string, Shadow> shadows_;  // by path; node addresses stay put
    std::set<File*> open_;
    bool armed_ = false, cut_ = false;
    std::uint64_t opsLeft_ = 0;
    std::mt19937_64 rng_;
    Counts counts_;
};

}  // namespace test_support
