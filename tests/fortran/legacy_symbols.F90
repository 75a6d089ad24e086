! A user program of the numbered symbol routines: the symbol-font file asked
! and set through zy5180 with a CHARACTER(256) name and a status.  Built
! twice, as legacy_strings.F90 is: against the earliest level with the
! compiler's trailing underscore, and against the current level with
! -fno-underscoring.
program legacy_symbols
  use iso_c_binding, only: c_int
  implicit none
  interface
    integer(c_int) function zy_initialize() bind(C, name='ZY_initialize')
      import :: c_int
    end function
    integer(c_int) function zy_terminate() bind(C, name='ZY_terminate')
      import :: c_int
    end function
  end interface
  external :: zy5180
  character(len=256) :: file
  character(len=8) :: short
  integer :: status, failures

  failures = 0
  call check(zy_initialize() == 0, 'ZY_initialize', failures)

  file = repeat('x', len(file))
  call zy5180(1, file, status)
  call check(status == 0 .and. file == ' ', 'zy5180 option 1 with no file: blanks', failures)

  file = repeat('x', len(file))
  call zy5180(4, file, status)
  call check(status == 0 .and. file == ' ', 'zy5180 option 4 gives the old (no) name', failures)
  call zy5180(1, file, status)
  call check(status == 0 .and. file == 'qv_default.sbf', 'zy5180 option 4 made the shipped file current', failures)

  file = '/nonexistent/folder/none.sbf'
  call zy5180(2, file, status)
  call check(status == -1, 'zy5180 option 2 of a missing file: -1', failures)
  call zy5180(1, file, status)
  call check(file == 'qv_default.sbf', 'the current file is kept', failures)

  file = 'qv_default.sbf'
  call zy5180(2, file, status)
  call check(status == 0, 'zy5180 option 2 of the shipped file', failures)

  short = 'untouch'
  call zy5180(5, short, status)
  call check(status == 1 .and. short == 'untouch', 'zy5180 option 5: status 1, nothing touched', failures)
  call zy5180(1, short, status)
  call check(status == 0 .and. short == 'qv_defau', 'zy5180 cuts the name to an 8-character variable', failures)

  status = zy_terminate()
  if (failures > 0) then
    print '(I0, A)', failures, ' checks failed'
    stop 1
  end if
  print '(A)', 'all Fortran checks passed'

contains

  subroutine check(ok, what, failures)
    logical, intent(in) :: ok
    character(len=*), intent(in) :: what
    integer, intent(inout) :: failures
    if (.not. ok) then
      print '(2A)', 'FAILED: ', what
      failures = failures + 1
    end if
  end subroutine

end program legacy_symbols
