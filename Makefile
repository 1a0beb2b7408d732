# The front door. `make run` and `make test` are all a new machine needs:
# both install what is missing, configure and build first. `make run` installs only what
# building and running need; each other target adds what it needs (scripts/install-deps.sh).

BUILD        ?= build
ASAN_BUILD   ?= build-sanitize
FUZZ_BUILD   ?= build-fuzz
BENCH_BUILD  ?= build-bench
JOBS         ?= $(shell nproc)
FUZZ_SECONDS ?= 60
MONKEY_SECONDS ?= $(FUZZ_SECONDS)
# Empty: fresh random seeds each run. A number: the fuzzers and the monkey start from it (CI).
FUZZ_SEED    ?=
PREFIX       ?= /usr/local
DESTDIR      ?=

CMAKE_GEN := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: all deps test-deps build run test bench sanitize fuzz install package clean format

all: build

deps:
	@scripts/install-deps.sh

test-deps:
	@scripts/install-deps.sh --for test

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/tabulon

# Configured again so that a build first made by `make run`, without GoogleTest, gets its tests.
test: test-deps build
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench:
	@scripts/install-deps.sh --for bench
	cmake -S . -B $(BENCH_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target bench

sanitize: test-deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DTABULON_BENCH=OFF \
	  "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

fuzz:
	@scripts/install-deps.sh --for fuzz
	cmake -S . -B $(FUZZ_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTABULON_FUZZ=ON \
	  -DTABULON_BENCH=OFF -DCMAKE_CXX_COMPILER=clang++ \
	  "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=all"
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target leaguefile_fuzz rulesfile_fuzz terminalinput_fuzz \
	  csvimport_fuzz tabulon_monkey
	scripts/run-fuzz.sh $(FUZZ_BUILD)/leaguefile/leaguefile_fuzz leaguefile/testdata/corpus $(FUZZ_SECONDS) $(FUZZ_SEED)
	scripts/run-fuzz.sh $(FUZZ_BUILD)/leaguefile/rulesfile_fuzz leaguefile/testdata/rulescorpus $(FUZZ_SECONDS) $(FUZZ_SEED)
	scripts/run-fuzz.sh $(FUZZ_BUILD)/terminal/terminalinput_fuzz terminal/testdata/inputcorpus $(FUZZ_SECONDS) $(FUZZ_SEED)
	scripts/run-fuzz.sh $(FUZZ_BUILD)/exchange/csvimport_fuzz exchange/testdata/csvcorpus $(FUZZ_SECONDS) $(FUZZ_SEED)
	$(FUZZ_BUILD)/tests/monkey/tabulon_monkey --seconds $(MONKEY_SECONDS) $(if $(FUZZ_SEED),--first-seed $(FUZZ_SEED))

package: build
	@scripts/install-deps.sh --for package
	cd $(BUILD) && cpack -G DEB

install: build
	install -D -m 755 $(BUILD)/tabulon $(DESTDIR)$(PREFIX)/bin/tabulon
	install -D -m 644 tabulon.1 $(DESTDIR)$(PREFIX)/share/man/man1/tabulon.1

format:
	find tui model leaguefile reports editing app tests -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD)
