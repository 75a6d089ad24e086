! A user program of the legacy drafting routines: a note of three
! CHARACTER(40) lines through zy5540 (one hidden length for the array) and
! an ID symbol of two texts through zy5542 (two hidden lengths), read back
! through zq5574.  Built twice, as legacy_strings.F90 is: against the
! earliest level with the compiler's trailing underscore, and against the
! current level with -fno-underscoring.
program legacy_drafting
  use iso_c_binding, only: c_int, c_char, c_null_char
  implicit none
  interface
    integer(c_int) function zy_initialize() bind(C, name='ZY_initialize')
      import :: c_int
    end function
    integer(c_int) function zy_terminate() bind(C, name='ZY_terminate')
      import :: c_int
    end function
    integer(c_int) function zy_part_new(name, units, part) bind(C, name='ZY_PART_new')
      import :: c_int, c_char
      character(kind=c_char), dimension(*) :: name
      integer(c_int), value :: units
      integer(c_int) :: part
    end function
    integer(c_int) function zy_part_close_all() bind(C, name='ZY_PART_close_all')
      import :: c_int
    end function
    integer(c_int) function zq5574(segment, record, text, value, length) bind(C, name='zq5574')
      import :: c_int, c_char
      integer(c_int), value :: segment
      integer(c_int), dimension(9) :: record
      character(kind=c_char), dimension(*) :: text
      integer(c_int) :: value, length
    end function
  end interface
  external :: zy5540, zy5542
  integer(c_int) :: part, note, symbol, status, object
  integer :: n, type, leader, attach, failures
  integer(c_int) :: record(9), value, length
  double precision :: origin(3), point(2)
  character(len=40) :: lines(3)
  character(len=20) :: upper
  character(len=8) :: lower
  character(kind=c_char) :: text(1024)
  character(len=64) :: name

  failures = 0
  call check(zy_initialize() == 0, 'ZY_initialize', failures)
  write (name, '(A, I0, A)') '/tmp/zy_fortran_drafting_', getpid(), '.prt'
  part = 0
  status = zy_part_new(trim(name) // c_null_char, 1, part)
  call check(status == 0 .and. part /= 0, 'ZY_PART_new', failures)

  lines(1) = 'FIRST LINE'
  lines(2) = 'SECOND'
  lines(3) = 'THE THIRD'
  origin = (/ 10d0, 20d0, 0d0 /)
  n = 3
  note = 0
  call zy5540(n, lines, origin, note)
  call check(note /= 0, 'zy5540 makes a note', failures)
  record = 0
  record(1) = note
  record(4) = 3
  status = zq5574(1, record, text, value, length)
  call check(status == 0 .and. length == 10 .and. c_text(text, length) == 'FIRST LINE', &
             'zq5574 reads the first line', failures)
  status = zq5574(2, record, text, value, length)
  call check(status == 0 .and. c_text(text, length) == 'THE THIRD', 'zq5574 reads the third line', failures)

  upper = 'UP'
  lower = 'LOW'
  type = 1
  leader = 1
  attach = 2
  object = 0
  point = (/ 0d0, 0d0 /)
  symbol = 0
  call zy5542(type, upper, lower, origin, leader, attach, object, point, symbol)
  call check(symbol /= 0, 'zy5542 makes an ID symbol', failures)
  record(1) = symbol
  record(4) = 2
  status = zq5574(1, record, text, value, length)
  call check(status == 0 .and. c_text(text, length) == 'UP', 'the upper text', failures)
  status = zq5574(2, record, text, value, length)
  call check(status == 0 .and. c_text(text, length) == 'LOW', 'the lower text', failures)
  type = 12
  symbol = 5
  call zy5542(type, upper, lower, origin, leader, attach, object, point, symbol)
  call check(symbol == 0, 'zy5542 of type 12 makes nothing', failures)

  status = zy_part_close_all()
  status = zy_terminate()
  if (failures > 0) then
    print '(I0, A)', failures, ' checks failed'
    stop 1
  end if
  print '(A)', 'all Fortran checks passed'

contains

  function c_text(chars, n) result(s)
    character(kind=c_char), dimension(*), intent(in) :: chars
    integer(c_int), intent(in) :: n
    character(len=max(n, 0)) :: s
    integer :: i
    do i = 1, n
      s(i:i) = chars(i)
    end do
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

end program legacy_drafting
