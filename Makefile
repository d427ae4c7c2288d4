# make test: install what is missing, build everything, run every test.
# make run:  build and start the application.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# The tests mostly wait on simulated links and pseudo-terminals, not on the CPU: more of them
# at once than there are cores finishes sooner (35 s at -j2, 12 s at -j8 on two cores).
TEST_JOBS ?= 8
WERROR := $(if $(VELTRIX_WERROR),-DVELTRIX_WERROR=$(VELTRIX_WERROR),)

.PHONY: all deps configure build test test-sanitize run bench clean

all: build

deps:
	@scripts/deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(TEST_JOBS)
	@$(MAKE) --no-print-directory test-sanitize

# The core and its tests again, with AddressSanitizer and UndefinedBehaviorSanitizer (no Qt).
test-sanitize: deps
	@cmake -S . -B $(BUILD)-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELTRIX_CORE_ONLY=ON \
	  -DVELTRIX_SANITIZE=ON $(WERROR) >/dev/null
	@cmake --build $(BUILD)-sanitize -j $(JOBS)
	@cd $(BUILD)-sanitize && ctest --output-on-failure -j $(TEST_JOBS)

run: build
	@scripts/run $(BUILD)

bench: build
	@scripts/bench $(BUILD)

clean:
	rm -rf $(BUILD) $(BUILD)-sanitize
