! A user program of the fixed-length-string binding: CHARACTER variables
! passed to the numbered routines, their hidden lengths added by the
! compiler.  Built twice: against the earliest level's library with the
! compiler's trailing underscore (zy4630_), and against the current level's
! with -fno-underscoring (zy4630).  At the earliest level zy0103 keeps its
! plain name, so the program names it explicitly there.
program legacy_strings
#ifdef EARLIEST
  use iso_c_binding, only: c_int, c_char
#endif
  implicit none
#ifdef EARLIEST
  interface
    integer(c_int) function zy0103_plain(string, string_len) bind(C, name='zy0103')
      import :: c_int, c_char
      character(kind=c_char), dimension(*) :: string
      integer(c_int), value :: string_len
    end function
  end interface
#else
  integer, external :: zy0103
#endif
  external :: zy4630, zy4569
  character(len=12) :: word
  character(len=20) :: value
  character(len=4) :: short
  character(len=40) :: spec
  character(len=8) :: simple
  integer :: status, n, failures

  failures = 0

  word = 'ABC'
  n = trimmed(word)
  call check(n == 3, 'zy0103 of "ABC" in 12 characters', failures)
  word = ' '
  call check(trimmed(word) == 0, 'zy0103 of blanks', failures)

  value = repeat('x', len(value))
  call zy4630(4, 'FORTRAN_TEST', value, status)
  call check(status == 0, 'zy4630 finds ZYAPI_FORTRAN_TEST', failures)
  call check(value == 'from fortran', 'zy4630 value, blank-padded', failures)
  short = 'xxxx'
  call zy4630(4, 'FORTRAN_TEST', short, status)
  call check(status == 0 .and. short == 'from', 'zy4630 value cut to 4', failures)
  call zy4630(4, 'FORTRAN_UNSET', value, status)
  call check(status == 1 .and. value == ' ', 'zy4630 unset: status 1, blanks', failures)
  call zy4630(9, 'FORTRAN_TEST', value, status)
  call check(status == 1 .and. value == ' ', 'zy4630 selector 9: status 1', failures)

  spec = '/work/parts/bracket.prt'
  call zy4569(spec, 2, simple, status)
  call check(status == 0 .and. simple == 'bracket.', 'zy4569 simple name cut to 8', failures)
  call zy4569(spec, 4, simple, status)
  call check(status == 0 .and. simple == 'prt', 'zy4569 extension', failures)

  if (failures > 0) then
    print '(I0, A)', failures, ' checks failed'
    stop 1
  end if
  print '(A)', 'all Fortran checks passed'

contains

  integer function trimmed(s)
    character(len=*), intent(in) :: s
#ifdef EARLIEST
    trimmed = zy0103_plain(s, len(s))
#else
    trimmed = zy0103(s)
#endif
  end function

  subroutine check(ok, what, failures)
    logical, intent(in) :: ok
    character(len=*), intent(in) :: what
    integer, intent(inout) :: failures
    if (.not. ok) then
      print '(2A)', 'FAILED: ', what
      failures = failures + 1
    end if
  end subroutine

end program
