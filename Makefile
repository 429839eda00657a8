# Entry points for a fresh Debian 12 machine: `make run` and `make test` install what is
# missing, configure, build and then run the app or the tests.

BUILD_DIR ?= build
ASAN_DIR ?= build-asan
BENCH_DIR ?= build-bench
# The optimised build the Debian packages are made from (make package).
RELEASE_DIR ?= build-release
# The loopback port `make run` gives the local backend (any free one when it is taken).
BACKEND_PORT ?= 54321
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# DEBUG_INFO=full gives the build full debug info (locals, types); the default carries
# line tables only.
DEBUG_INFO ?=
# Every compiler warning of $(BUILD_DIR) is an error, so that the build stays warning-free
# (CI builds so; one flag for all, so that every clone shares the compiler cache).
# WERROR=OFF builds on past them.
WERROR ?= ON
CTEST_FLAGS ?=
# Leave empty to build everything; name targets to build just those (and what they need).
TARGETS ?=

export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

.PHONY: all setup configure build run run-local test bench bench-check check-asan check-unity check-layers format backend package data clean

all: build

setup:
	@bash scripts/setup.sh

$(BUILD_DIR)/build.ninja: | setup
	cmake -S . -B $(BUILD_DIR) -G Ninja -DVELLUMAR_WERROR=$(WERROR) $(CMAKE_FLAGS)

configure: setup
	cmake -S . -B $(BUILD_DIR) -G Ninja -DVELLUMAR_WERROR=$(WERROR) $(CMAKE_FLAGS)

build: setup $(BUILD_DIR)/build.ninja
	$(if $(DEBUG_INFO),cmake -S . -B $(BUILD_DIR) -DVELLUMAR_DEBUG_INFO=$(DEBUG_INFO))
	@grep -qx 'VELLUMAR_WERROR:BOOL=$(WERROR)' $(BUILD_DIR)/CMakeCache.txt || cmake -S . -B $(BUILD_DIR) -DVELLUMAR_WERROR=$(WERROR)
	cmake --build $(BUILD_DIR) -j $(JOBS) $(if $(TARGETS),--target $(TARGETS))

# The app against the project's own backend, started beside it on a loopback port and
# stopped when the app ends (VELLUMAR_BACKEND=none: no backend). The same build as the
# tests': the backend's address reaches the app at start, not through the build.
run: build
	bash scripts/run.sh $(BUILD_DIR) $(BACKEND_PORT)

# What `make run` does; the name of older instructions.
run-local: run

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) $(CTEST_FLAGS)

bench: setup
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELLUMAR_BUILD_BENCH=ON -DVELLUMAR_BUILD_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(BENCH_DIR) -j $(JOBS)
	@# Every program, and nothing else the folder holds (CMake keeps its autogen folders there).
	@status=0; for b in $(BENCH_DIR)/bench/bench_*; do \
		if [ -f "$$b" ] && [ -x "$$b" ]; then echo "== $$b"; "$$b" || status=1; fi; \
	done; exit $$status

# Every benchmark's figures against the targets they declare, in one table (scripts/bench-check.py):
# fails when a figure is over and bench/known-over.txt does not say why. Timing on a shared
# machine, so neither `make test` nor CI runs it. BENCH=<expression> runs only the programs
# whose name it finds.
BENCH ?=
bench-check: setup
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELLUMAR_BUILD_BENCH=ON -DVELLUMAR_BUILD_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(BENCH_DIR) -j $(JOBS)
	python3 scripts/bench-check.py --bench-dir $(BENCH_DIR)/bench $(if $(BENCH),--only '$(BENCH)')

# The whole suite under AddressSanitizer, UBSan and LeakSanitizer. Each test program checks
# for leaks as it ends (tests/support/test_main.cpp), not at exit: the programs the tests
# start (the app, the generator, the backend) keep their exit status. tests/lsan.supp names
# the leaks of the libraries beneath that are not ours.
check-asan: setup
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELLUMAR_SANITIZE=ON -DVELLUMAR_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && ASAN_OPTIONS=detect_leaks=1:leak_check_at_exit=0 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# Every target compiled as one file: finds two files that define one name in their
# anonymous namespaces before a change of batches puts them together.
check-unity: setup $(BUILD_DIR)/build.ninja
	cmake -S . -B $(BUILD_DIR) > /dev/null
	python3 scripts/check-unity.py $(BUILD_DIR) -j $(JOBS)

# Every include under src/ keeps to the layers (docs/CONVENTIONS.md, Layers); the circles
# across folders are listed with `python3 scripts/check-layers.py --circles`.
check-layers:
	python3 scripts/check-layers.py

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

backend: build
	$(BUILD_DIR)/bin/vellumar-backend-emu --port $(BACKEND_PORT)

# The Debian packages users install, made from a build of their own: Release (the
# benchmarks' flags, so the two share the compiler cache), the start-up code laid out in
# order (cmake/StartupOrder.cmake), no tests or benchmarks, stripped. Two packages into
# $(RELEASE_DIR): vellumar_<version>_<arch>.deb (the programs) and
# vellumar-data_<data version>_all.deb (the assets, seed rows and packs).
package: setup
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELLUMAR_BUILD_TESTS=OFF -DVELLUMAR_BUILD_BENCH=OFF -DVELLUMAR_BUILD_STARTUP_FLOOR=ON -DVELLUMAR_SHARED_LIBS=OFF $(CMAKE_FLAGS)
	cmake --build $(RELEASE_DIR) -j $(JOBS)
	rm -f $(RELEASE_DIR)/vellumar_*.deb $(RELEASE_DIR)/vellumar-data_*.deb
	cmake --build $(RELEASE_DIR) --target debian-packages

# The open data sets, fetched from their upstreams at pinned commits and checked against
# the checksums scripts/fetch-data.py records, into $${XDG_DATA_HOME:-~/.local/share}/vellumar-data
# (DATA_DIR=… for another folder), which the build reads when ../shared/data is absent.
data:
	@python3 scripts/fetch-data.py $(if $(DATA_DIR),--into "$(DATA_DIR)")

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(BENCH_DIR) $(RELEASE_DIR)
