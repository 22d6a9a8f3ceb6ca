# Thin wrapper over CMake. `make test` and `make run` do every set-up step themselves.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test sanitize fuzz-build fuzz bench clean

deps:
	scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	scripts/run-game.sh $(BUILD_DIR)

test: build
	scripts/build-fuzz.sh $(FUZZ_DIR) $(JOBS) --optional
	SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# The tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer in a folder of their own.
# Leak reports are off: the software GL driver keeps allocations until exit.
SANITIZE_DIR ?= build-sanitize
sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DORBAVEL_SANITIZE=ON
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS) --timeout 600

# The libFuzzer targets (fuzz/), built with clang, each run FUZZ_SECONDS on its seeds and what earlier
# runs found; fails when one finds a crash.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz-build: deps
	scripts/build-fuzz.sh $(FUZZ_DIR) $(JOBS)

fuzz: fuzz-build
	@failed=""; for source in fuzz/*.cpp; do name=$$(basename $$source .cpp); \
	  scripts/run-fuzz-target.sh $(FUZZ_DIR) $$name $(FUZZ_SECONDS) --keep || failed="$$failed $$name"; done; \
	if [ -n "$$failed" ]; then echo "fuzz: crashes found by:$$failed (inputs in $(FUZZ_DIR)/crashes)"; exit 1; fi

bench: build
	scripts/run-benchmarks.sh $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
