# make test: install what is missing, build everything, run every test.
# make run:  build and start the application.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# The tests mostly wait on simulated links and pseudo-terminals, not on the CPU: more of them
# at once than there are cores finishes sooner (35 s at -j2, 12 s at -j8 on two cores).
TEST_JOBS ?= 8
WERROR := $(if $(VELTRIX_WERROR),-DVELTRIX_WERROR=$(VELTRIX_WERROR),)

FUZZ_BUILD ?= $(BUILD)-fuzz
FUZZ_TIME ?= 60

.PHONY: all deps configure build test test-sanitize test-tsan fuzz fuzz-build run bench clean windows test-windows \
  package test-package windows-configure windows-zip

all: build

deps:
	@scripts/deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The sanitizer builds are a second and third full build: CI runs test-sanitize after this
# (.ci/run); run it before pushing a change to threads, buffers or lifetimes.
test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(TEST_JOBS)
	@$(MAKE) --no-print-directory fuzz FUZZ_TIME=10

# Everything and its tests again, Qt tests included, with AddressSanitizer and
# UndefinedBehaviorSanitizer. The GUI tests run offscreen. This build also compiles the
# command-line tool's files one by one, so that a file missing an include of its own is caught.
test-sanitize: deps
	@cmake -S . -B $(BUILD)-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DVELTRIX_SANITIZE=ON -DVELTRIX_UNITY=OFF $(WERROR) >/dev/null
	@cmake --build $(BUILD)-sanitize -j $(JOBS)
	@cd $(BUILD)-sanitize && QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp \
	  ctest --output-on-failure -j $(TEST_JOBS)

# The GUI and its tests under ThreadSanitizer: the workers write the document while the
# window's event loop runs. Qt itself is not instrumented: scripts/tsan.supp says what that
# hides and why. die_after_fork=0: the processes Qt starts (the printer, the desktop's helpers)
# fork from a threaded program and exec at once. Slow; not part of `make test`.
UI_TESTS = ui_main_window ui_flow ui_symbology ui_image_dialog ui_code_pages ui_imaging2d_dialogs \
  ui_format_flow
test-tsan: deps
	@cmake -S . -B $(BUILD)-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVELTRIX_TSAN=ON $(WERROR) >/dev/null
	@cmake --build $(BUILD)-tsan -j $(JOBS) --target $(addsuffix _test,$(UI_TESTS))
	@cd $(BUILD)-tsan && QT_QPA_PLATFORM=offscreen \
	  TSAN_OPTIONS="suppressions=$(CURDIR)/scripts/tsan.supp second_deadlock_stack=1 die_after_fork=0" \
	  ctest --output-on-failure -R '^ui_'

# libFuzzer targets (clang, ASan and UBSan, core only), each run FUZZ_TIME seconds on its
# corpus: `make fuzz`, `make fuzz FUZZ_TIME=600`.
fuzz-build: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVELTRIX_CORE_ONLY=ON -DVELTRIX_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets

fuzz: fuzz-build
	@scripts/fuzz $(FUZZ_BUILD) $(FUZZ_TIME)

run: build
	@scripts/run $(BUILD)

bench: build
	@scripts/bench $(BUILD)

# Windows: veltrix.exe and the core tests, cross-compiled with mingw-w64 (cmake/mingw64.cmake).
# test-windows runs the core tests under Wine, then veltrix.exe against rxsim through a COM port
# that Wine maps to rxsim's pseudo-terminal, compared with the Linux build ($(BUILD)).
WINBUILD ?= build-windows
windows-configure:
	@scripts/deps windows
	@mkdir -p $(WINBUILD)/header-copies
	@cp -r /usr/include/CLI /usr/include/nlohmann $(WINBUILD)/header-copies/
	@cmake -S . -B $(WINBUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw64.cmake \
	  -DVELTRIX_HEADER_COPIES=$(CURDIR)/$(WINBUILD)/header-copies $(WERROR) >/dev/null

windows: windows-configure
	@cmake --build $(WINBUILD) -j $(JOBS)

test-windows: windows build
	@scripts/test-windows $(BUILD) $(WINBUILD)

# The Debian packages veltrix and veltrix-gui, made from the build folder as it is (installed
# under /usr): $(BUILD)/packages/*.deb.
package: build
	@cd $(BUILD) && cpack -G DEB >/dev/null
	@ls $(BUILD)/packages/*.deb

# Checks the packages (lintian, desktop file, metainfo, contents), installs them with apt-get,
# runs the installed programs and removes them again; then the permission hints as an
# unprivileged user and veltrix-<version>-windows-x64.zip in a clean Wine prefix. As root.
test-package: package windows-zip
	@scripts/test-package $(BUILD) $(WINBUILD)

# veltrix-<version>-windows-x64.zip: veltrix.exe, README and licence (builds veltrix.exe only).
windows-zip: windows-configure
	@cmake --build $(WINBUILD) -j $(JOBS) --target windows-zip >/dev/null
	@ls $(WINBUILD)/veltrix-*-windows-x64.zip

clean:
	rm -rf $(BUILD) $(BUILD)-sanitize $(BUILD)-tsan $(FUZZ_BUILD) $(WINBUILD)
