# make test: install what is missing, build everything, run every test.
# make run:  build and start the application.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
WERROR := $(if $(VELTRIX_WERROR),-DVELTRIX_WERROR=$(VELTRIX_WERROR),)

.PHONY: all deps configure build test test-sanitize run bench clean windows test-windows

all: build

deps:
	@scripts/deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-sanitize

# The core and its tests again, with AddressSanitizer and UndefinedBehaviorSanitizer (no Qt).
test-sanitize: deps
	@cmake -S . -B $(BUILD)-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELTRIX_CORE_ONLY=ON \
	  -DVELTRIX_SANITIZE=ON $(WERROR) >/dev/null
	@cmake --build $(BUILD)-sanitize -j $(JOBS)
	@cd $(BUILD)-sanitize && ctest --output-on-failure -j $(JOBS)

run: build
	@scripts/run $(BUILD)

bench: build
	@scripts/bench $(BUILD)

# Windows: veltrix.exe and the core tests, cross-compiled with mingw-w64 (cmake/mingw64.cmake).
# test-windows runs the core tests under Wine, then veltrix.exe against rxsim through a COM port
# that Wine maps to rxsim's pseudo-terminal, compared with the Linux build ($(BUILD)).
WINBUILD ?= build-windows
windows:
	@scripts/deps windows
	@mkdir -p $(WINBUILD)/header-copies
	@cp -r /usr/include/CLI /usr/include/nlohmann $(WINBUILD)/header-copies/
	@cmake -S . -B $(WINBUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw64.cmake \
	  -DVELTRIX_HEADER_COPIES=$(CURDIR)/$(WINBUILD)/header-copies $(WERROR) >/dev/null
	@cmake --build $(WINBUILD) -j $(JOBS)

test-windows: windows build
	@scripts/test-windows $(BUILD) $(WINBUILD)

clean:
	rm -rf $(BUILD) $(BUILD)-sanitize $(WINBUILD)
